"""Reads the running program through AT-SPI, as a screen reader does.

Arguments: the interface language ("ru" or "en") and the program's process id. Checks that the
cylinder surface describes the readouts with their units and that the description changes after
F6 while paused, that the track bars and the readouts under «Авто-С» give their values in
their units, and that the chart window's controls are children of their parents with their roles
and names, the chart named and described after its tab, and that the help lists its sections
as a tree; that the journal's table has its headers, its plot reads its columns and points and
Esc closes it; and that in every window each control has a role and a name in the interface's
language, each frame and panel a name. Waits are polls with a generous limit; nothing is timed.
"""
import re
import subprocess
import sys
import time

import pyatspi

# The journal table's columns, the note included, as the build counts them in their table.
JOURNAL_COLUMNS = int(sys.argv[3])

TEXTS = {
    "ru": {
        "cylinder": "Цилиндр",
        "units": ["Температура ", " К, давление ", " атм, объём ", " л, количество газа ",
                  " моль, КПД ", " %, энергия ", " Дж, скорость ", " об/с, такт: "],
        "strokes": ["Впуск", "Сжатие", "Работа", "Вывод"],
        "paused": ", пауза",
        "bars": [("Скорость симуляции", "Шагов двигателя по 0,5 мкс за кадр: 1"),
                 ("Опережение зажигания", "Опережение зажигания: 0 %"),
                 ("Акселератор", "Доля теплоты сгорания: 100 %")],
        "readouts": ["С: 1 шаг/кадр", "Д: 0 %", "Г: 100 %"],
        "advance": ("Опережение зажигания: 30 %", "Д: 30 %"),
        "chart": {
            "title": "GraphForm",
            "tabs": ("Вид графика", "Выбор графика: КПД или температура"),
            "pages": ["КПД", "Температура"],
            "mode": "Режим",
            "radios": ["КПД-сжатие", "КПД-детонация"],
            "ideal": "Идеальный цикл Отто",
            "note": "КПД идеального цикла: ",
            "buttons": ["Сохранить PNG…", "Сохранить CSV…", "Копировать график"],
            "names": ["График КПД", "График температуры"],
            # «Д» stands at 30 %, off the compression sweep's 0 %: no ring, the words instead.
            "now": "сейчас: ε\u00a0=\u00a06, Д\u00a0=\u00a030\u00a0%, Г\u00a0=\u00a0100\u00a0% — "
                   "не на этой кривой. Развёртка при Д = 0 %, Г = 100 %",
            "live": "Развёртка при текущих настройках",
            "peak": "Пиковая, К: при 3 — ",
            "at": "при 3 — ",
        },
        "help": {
            "title": "Как пользоваться симулятором",
            "tree": "Разделы справки",
            "text": "Текст справки",
            "sections": ["Симулятор двигателя", "Окно графиков КПД", "Экранный диктор", "Клавиши"],
        },
        "cycle": {
            "title": "Диаграмма цикла",
            "table": "Баланс энергии",
            "heads": ["Джоули", "Процент подведённой теплоты"],
            "row": "Подведённая теплота",
            "joules": r"Подведённая теплота: -?[0-9]+([.,])[0-9]{2} Дж",
            "pinned_joules": r"Подведённая теплота, закреплённый цикл 1: -?[0-9]+([.,])[0-9]{2} Дж",
            "heat": "Подведённая теплота: 100%s0 %%",
            # The row header's description, the name's tooltip.
            "defined": "Рост энергии газа при сгорании: теплота сгорания с учётом «Г»",
            "bar": "Работа цикла: ",
            "described": "Последний цикл: площадь петли, работа за цикл, ",
            "pin": "Закрепить цикл",
            # The advance is at 30 % since check_track_bars.
            "pinned": "Закреплённый цикл 1: ε = 6, Д = 30 %, Г = 100 %, как задано, одноатомный газ",
        },
        "journal": {
            "title": "Журнал циклов",
            "heads": ["Цикл", "Модель", "Рабочее тело"],
            "note": "Заметка",
            "record": "Записывать циклы",
            "buttons": ["Удалить строки", "Очистить журнал", "Сохранить CSV…", "Копировать",
                        "Печать…", "Сохранить PDF…"],
            "axes": [("По горизонтали:", "Опережение «Д», %"), ("По вертикали:", "КПД модели, %")],
            "plot": "График журнала",
            "described": "По горизонтали: Опережение «Д», %; по вертикали: КПД модели, %; "
                         "точек: {}, из них отмеченных: 0",
        },
    },
    "en": {
        "cylinder": "Cylinder",
        "units": ["Temperature ", " K, pressure ", " atm, volume ", " L, amount of gas ",
                  " mol, efficiency ", " %, energy ", " J, ", " cycles per second, stroke: "],
        "strokes": ["Intake", "Compression", "Power", "Exhaust"],
        "paused": ", paused",
        "bars": [("Simulation speed", "Engine steps of 0.5 µs per frame: 1"),
                 ("Ignition advance", "Ignition advance: 0 %"),
                 ("Throttle", "Fraction of the heat of combustion: 100 %")],
        "readouts": ["S: 1 steps/frame", "A: 0 %", "Th: 100 %"],
        "advance": ("Ignition advance: 30 %", "A: 30 %"),
        "chart": {
            "title": "Efficiency charts",
            "tabs": ("Chart", "Chooses the chart: efficiency or temperature"),
            "pages": ["Efficiency", "Temperature"],
            "mode": "Mode",
            "radios": ["Efficiency vs. compression", "Efficiency vs. ignition advance"],
            "ideal": "Ideal Otto cycle",
            "note": "Ideal cycle efficiency: ",
            "buttons": ["Save PNG…", "Save CSV…", "Copy the chart"],
            "names": ["Efficiency chart", "Temperature chart"],
            "now": "now: ε\u00a0=\u00a06, A\u00a0=\u00a030\u00a0%, Th\u00a0=\u00a0100\u00a0% — "
                   "not on this curve. Sweep at A = 0 %, Th = 100 %",
            "live": "Sweep at the current settings",
            "peak": "Peak, K: at 3 — ",
            "at": "at 3 — ",
        },
        "help": {
            "title": "How to use the simulator",
            "tree": "Help sections",
            "text": "Help text",
            "sections": ["Engine simulator", "The efficiency charts window", "Screen reader", "Keys"],
        },
        "cycle": {
            "title": "Cycle diagram",
            "table": "Energy balance",
            "heads": ["Joules", "Per cent of the heat added"],
            "row": "Heat added",
            "joules": r"Heat added: -?[0-9]+([.,])[0-9]{2} J",
            "pinned_joules": r"Heat added, pinned cycle 1: -?[0-9]+([.,])[0-9]{2} J",
            "heat": "Heat added: 100%s0 %%",
            "defined": "Rise of the gas energy at combustion: the heat of combustion scaled by “Th”",
            "bar": "Net indicated work: ",
            "described": "Last cycle: the loop's area, the net indicated work, ",
            "pin": "Pin cycle",
            "pinned": "Pinned cycle 1: ε = 6, A = 30 %, Th = 100 %, as specified, monatomic gas",
        },
        "journal": {
            "title": "Cycle journal",
            "heads": ["Cycle", "Model", "Working gas"],
            "note": "Note",
            "record": "Record cycles",
            "buttons": ["Delete rows", "Clear journal", "Save CSV…", "Copy", "Print…",
                        "Save PDF…"],
            "axes": [("Horizontal:", "Advance “A”, %"), ("Vertical:", "Model efficiency, %")],
            "plot": "Journal plot",
            "described": "Horizontal: Advance “A”, %; vertical: Model efficiency, %; "
                         "points: {}, marked: 0",
        },
    },
}

# Named in their own language whatever the interface's: the language menu's items, the Russian
# interface's captions the simulator has always had, and the journal's column of that button.
PROPER_NAMES = {"Русский", "English", "MainForm", "GraphForm", "Detonate"}
# A reader operates these: each has a role and a name in the interface's language.
CONTROLS = {"push button", "toggle button", "check box", "radio button", "combo box",
            "spin button", "slider", "scroll bar", "menu item", "check menu item",
            "radio menu item", "page tab", "page tab list", "table", "tree", "tree table", "list",
            "text", "entry", "chart", "image"}
# These show what they group: each has a name.
GROUPS = {"frame", "panel"}

failures = []


def role_of(accessible):
    """The object's role name; newer AT-SPI names a push button "button"."""
    name = accessible.getRoleName()
    return "push button" if name == "button" else name


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)
    return ok


def poll(get, limit=20.0):
    """The first true value of get() within limit seconds, or None."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        try:
            value = get()
        except Exception:  # an object may go stale while the tree is built
            value = None
        if value:
            return value
        time.sleep(0.2)
    return None


def find_app(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def find(app, role, name=None):
    return pyatspi.findDescendant(
        app, lambda o: role_of(o) == role and (name is None or o.name == name))


def find_all(app, role):
    return pyatspi.findAllDescendants(app, lambda o: role_of(o) == role)


def has_units(description, texts):
    at = 0
    for unit in texts["units"]:
        at = description.find(unit, at)
        if at < 0:
            return False
        at += len(unit)
    # Paused, the stroke is followed by the scene's sign.
    rest = description[at:]
    if rest.endswith(texts["paused"]):
        rest = rest[:-len(texts["paused"])]
    return rest in texts["strokes"]


def steady(surface):
    """The surface's description when it stays the same for a second, else None."""
    first = surface.description
    time.sleep(1.0)
    return first if surface.description == first else None


def focused(window):
    out = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True,
                         check=False).stdout.strip()
    return out == window


def key(window, name):
    """Presses a key in the window once it has the keyboard focus."""
    subprocess.run(["xdotool", "windowfocus", window], check=False)
    check(poll(lambda: focused(window), 10) is not None, "the window takes the focus")
    subprocess.run(["xdotool", "key", name], check=False)


def in_language(name, language):
    """Whether name is in the language: Cyrillic in Russian, none in English. A name without
    letters (a number, a zoom step) and a proper name are either."""
    if name in PROPER_NAMES or not any(char.isalpha() for char in name):
        return True
    cyrillic = re.search("[\u0400-\u04ff]", name) is not None
    return cyrillic if language == "ru" else not cyrillic


def walk_window(window, language):
    """Every shown control of window has a role and a name in the language, every frame and
    panel a name, and each is the child of its parent at its own index. The items of a closed
    menu are walked too; a table's and a tree's cells are their own checks'."""
    where = "%s «%s»" % (role_of(window), window.name)
    check(role_of(window) == "frame" and in_language(window.name, language) and window.name,
          "the window is a named frame: " + where)
    bad = []
    seen = [0]

    def visit(parent, path, in_menu=False):
        for index, child in enumerate(children(parent)):
            try:
                role, name = role_of(child), child.name
                shown = child.getState().contains(pyatspi.STATE_VISIBLE)
                at = child.getIndexInParent()
            except Exception:  # an object may go stale while walked
                continue
            here = "%s/%s «%s»" % (path, role, name)
            # A closed menu's items are not shown, but they are the menu's.
            menu = in_menu or role == "popup menu"
            if not shown and not menu:
                continue
            seen[0] += 1
            if role in ("unknown", "invalid", ""):
                bad.append("no role: " + here)
            if at != index:
                bad.append("not at its index %d of its parent (%d): %s" % (index, at, here))
            if role in CONTROLS and not (name and in_language(name, language)):
                bad.append("a control not named in %s: %s" % (language, here))
            if role in GROUPS and not name:
                bad.append("a nameless %s: %s" % (role, here))
            if role not in ("table", "tree", "tree table"):
                visit(child, path + "/" + role, menu)

    visit(window, "")
    print("walked %s: %d objects" % (where, seen[0]))
    check(not bad, "every control of %s is named in %s: %s" % (where, language, "; ".join(bad)))


def check_readouts(app, texts, window):
    cylinder = poll(lambda: find(app, "image", texts["cylinder"]))
    if not check(cylinder is not None, "the cylinder surface is on the bus"):
        return
    first = cylinder.description
    check(has_units(first, texts), "the readouts with their units: " + first)
    print("readouts:", first)
    key(window, "F5")
    # Paused, the readouts hold still. (The pause button's new name is not looked for: Qt 6.8's
    # bridge may leave a reader's cached name as it was.)
    before = poll(lambda: steady(cylinder))
    if not check(before is not None, "F5 pauses: the readouts hold still"):
        return
    check(before.endswith(texts["paused"]), "and say that the engine is paused: " + before)
    # A step moves the engine by 100 steps of 0.5 µs (the speed set below); near a dead centre
    # that may leave every drawn digit as it was, so a few steps are allowed.
    after = None
    for _ in range(5):
        key(window, "F6")
        after = poll(lambda: cylinder.description if cylinder.description != before else None, 5)
        if after is not None:
            break
    check(after is not None, "F6 changes the readouts")
    if after is not None:
        print("after F6:", after)
        check(has_units(after, texts), "after F6 the readouts with their units: " + after)
    check(poll(lambda: steady(cylinder), 5) is not None, "a step leaves it paused")


def check_track_bars(app, texts):
    bars = find_all(app, "slider")
    names = [(bar.name, bar.description) for bar in bars]
    print("track bars:", names)
    check(names == texts["bars"], "the track bars in their units: %r" % names)
    labels = [label.name for label in find_all(app, "label")]
    for readout in texts["readouts"]:
        check(readout in labels, "the readout «%s» is read" % readout)
    advance = [bar for bar in bars if bar.name == texts["bars"][1][0]]
    if not check(len(advance) == 1, "one advance bar"):
        return
    # A reader reads and sets the bar's value in its unit: 30 %, the position 3 of 10.
    value = advance[0].queryValue()
    check((value.minimumValue, value.maximumValue, value.minimumIncrement) == (0, 100, 10),
          "the advance bar goes from 0 to 100 %% by 10 %%: %r" %
          ((value.minimumValue, value.maximumValue, value.minimumIncrement),))
    value.currentValue = 30
    description, readout = texts["advance"]
    check(poll(lambda: advance[0].description == description) is not None,
          "the advance bar then says «%s»: %s" % (description, advance[0].description))
    check(value.currentValue == 30, "its value stays in per cent")
    check(poll(lambda: find(app, "label", readout)) is not None,
          "the readout then says «%s»" % readout)


def children(obj):
    return [child for child in obj if child is not None]


def named(items, role, name):
    return [item for item in items if role_of(item) == role and item.name == name]


def check_chart(app, texts, window, language):
    """The chart window's controls, each a child of its parent, with roles and names."""
    chart = texts["chart"]
    key(window, "F4")
    frame = poll(lambda: named(children(app), "frame", chart["title"]))
    if not check(frame is not None, "the chart window is a frame «%s»" % chart["title"]):
        return
    frame = frame[0]
    tops = [(role_of(top), top.name) for top in children(app)]
    print("windows:", tops)
    check(all(role == "frame" for role, _ in tops), "every window is a frame: %r" % tops)
    bar = named(children(frame), "page tab list", chart["tabs"][0])
    if not check(len(bar) == 1, "the tab list «%s» is a child of the window" % chart["tabs"][0]):
        return
    bar = bar[0]
    check(bar.description == chart["tabs"][1], "the tab list's description: " + bar.description)
    under = children(bar)
    tabs = [item.name for item in under if role_of(item) == "page tab"]
    check(tabs == chart["pages"], "its tabs: %r" % tabs)
    mode = named(under, "panel", chart["mode"])
    if check(len(mode) == 1, "«%s» is a child of the tab list" % chart["mode"]):
        radios = [(role_of(item), item.name) for item in children(mode[0])
                  if role_of(item) == "radio button"]
        check(radios == [("radio button", name) for name in chart["radios"]],
              "the mode buttons are its children: %r" % radios)
        live = [box for item in children(mode[0]) for box in children(item)
                if role_of(box) == "check box" and box.name == chart["live"]]
        check(len(live) == 1, "«%s» is under the mode buttons" % chart["live"])
    panel = [item for item in under if named(children(item), "check box", chart["ideal"])]
    if check(len(panel) == 1, "the box «%s» is in the tree" % chart["ideal"]):
        items = children(panel[0])
        check(len([item for item in items if role_of(item) == "label" and
                   item.name.startswith(chart["note"])]) == 1, "its note is next to it")
        buttons = [item.name for item in items if role_of(item) == "push button"]
        check(buttons == chart["buttons"], "the export buttons: %r" % buttons)
    view = named(children(frame), "chart", chart["names"][0])
    if not check(len(view) == 1, "the chart «%s» is a child of the window" % chart["names"][0]):
        return
    view = view[0]
    radio = named(children(mode[0]), "radio button", chart["radios"][0]) if mode else []
    if check(len(radio) == 1, "the compression button"):
        radio[0].queryAction().doAction(0)
    described = poll(lambda: view.description if view.description.startswith(
        chart["radios"][0] + ": " + chart["at"]) else None, 30)
    check(described is not None, "the chart reads its points: " + view.description)
    check(chart["now"] in view.description, "and the «now» point: " + view.description)
    print("chart:", view.description)
    page = [item for item in under if role_of(item) == "page tab" and
            item.name == chart["pages"][1]]
    if check(len(page) == 1, "the temperature tab"):
        page[0].queryAction().doAction(0)
    check(poll(lambda: view.name == chart["names"][1]) is not None,
          "the chart's name follows the tab: " + view.name)
    check(poll(lambda: view.description.startswith(chart["peak"])) is not None,
          "and so does its description: " + view.description)
    check(bar.name == chart["tabs"][0], "the tab list keeps its name: " + bar.name)
    walk_window(frame, language)


def check_help(app, texts, window, language):
    """The help window: a frame with its sections as a tree beside the text."""
    help_texts = texts["help"]
    key(window, "F1")
    frame = poll(lambda: named(children(app), "frame", help_texts["title"]))
    if not check(frame is not None, "the help is a frame «%s»" % help_texts["title"]):
        return
    tree = poll(lambda: find(frame[0], "tree", help_texts["tree"]))
    if not check(tree is not None, "its sections are a tree «%s»" % help_texts["tree"]):
        return
    sections = [item.name for item in children(tree) if role_of(item) != "table column header"]
    print("help sections:", sections)
    check(sections[:1] == [help_texts["sections"][0]] and
          all(name in sections for name in help_texts["sections"]),
          "the sections are the page's headings: %r" % sections)
    text = find(frame[0], "label", help_texts["text"])
    if not check(text is not None, "the text «%s» is beside them" % help_texts["text"]):
        return
    page = text.queryText().getText(0, -1)
    check(len(page) > 1000 and help_texts["sections"][-1] + "\n" in page,
          "the text reads the page, a heading per line")
    check("\ufdd0" not in page and "\ufdd1" not in page and "\u2029" not in page,
          "the tables read as lines, not private characters")
    walk_window(frame[0], language)


def shown_windows(pid, title):
    """The program's shown X windows titled title (compared here: xdotool's own pattern
    matching does not take Cyrillic under every locale)."""
    listed = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            capture_output=True, check=False).stdout.split()
    found = []
    for window in listed:
        name = subprocess.run(["xdotool", "getwindowname", window], capture_output=True,
                              check=False).stdout.decode("utf-8", "replace").strip()
        if name == title:
            found.append(window.decode())
    return found


def check_cycle(app, texts, window, pid, language):
    """The cycle window after a cycle: its balance a table with heads and units."""
    cycle = texts["cycle"]
    # 25 steps of 100 engine steps each: two and a half cycles of 1000, so one has completed
    # from an intake entry to the next, whatever the engine was doing.
    for _ in range(25):
        key(window, "F6")
    key(window, "F9")
    frame = poll(lambda: named(children(app), "frame", cycle["title"]))
    if not check(frame is not None, "the cycle window is a frame «%s»" % cycle["title"]):
        return
    frame = frame[0]
    table = poll(lambda: find(frame, "table", cycle["table"]))
    if not check(table is not None, "its balance is a table «%s»" % cycle["table"]):
        return
    grid = table.queryTable()
    check(grid.nRows == 10 and grid.nColumns == 2,
          "10 rows and 2 columns: %d, %d" % (grid.nRows, grid.nColumns))
    heads = [grid.getColumnHeader(column).name for column in range(grid.nColumns)]
    check(heads == cycle["heads"], "the column headers: %r" % heads)
    row = grid.getRowHeader(0)
    check(row is not None and row.name == cycle["row"], "the first row's header")
    if row is not None and cycle["defined"] is not None:
        check(row.description == cycle["defined"],
              "the first row's header is described by its definition: " + row.description)
    heat = grid.getAccessibleAt(0, 0)
    print("heat:", heat.name, "/", grid.getAccessibleAt(0, 1).name)
    check(role_of(heat) == "table cell", "a cell is a table cell: " + role_of(heat))
    # The decimal separator is the locale's, as on the screen; the same in every cell.
    joules = re.fullmatch(cycle["joules"], heat.name)
    if check(joules is not None, "the heat in joules with its unit: " + heat.name):
        check(grid.getAccessibleAt(0, 1).name == cycle["heat"] % joules.group(1),
              "the heat is 100 % of itself")
    charts = [(item.name, item.description) for item in
              pyatspi.findAllDescendants(frame, lambda o: role_of(o) == "chart")]
    print("charts:", charts)
    check(any(name.startswith(cycle["bar"]) for name, _ in charts),
          "the bar is named with its shares: %r" % charts)
    check(any(name == cycle["title"] and cycle["described"] in description
              for name, description in charts), "the diagram describes the last cycle")
    pin = find(frame, "push button", cycle["pin"])
    if not check(pin is not None, "the pin button «%s»" % cycle["pin"]):
        return
    pin.queryAction().doAction(0)
    check(poll(lambda: grid.nColumns == 3) is not None, "a pinned cycle adds a column")
    head = poll(lambda: grid.getColumnHeader(2))
    check(head is not None and head.name == cycle["pinned"],
          "headed by its settings: " + (head.name if head is not None else ""))
    pinned = grid.getAccessibleAt(0, 2) if grid.nColumns == 3 else None
    if check(pinned is not None, "the pinned column's first cell"):
        check(re.fullmatch(cycle["pinned_joules"], pinned.name) is not None,
              "its heat in joules: " + pinned.name)
    walk_window(frame, language)
    # The window is left from the keyboard.
    own = poll(lambda: shown_windows(pid, cycle["title"]))
    if check(own is not None, "the cycle window is shown"):
        key(own[0], "Escape")
        check(poll(lambda: not shown_windows(pid, cycle["title"])) is not None,
              "Esc closes the cycle window")


def check_journal(app, texts, window, pid, language):
    """The journal window: its table with the columns' headers, its controls and its plot read
    in words; left with Esc."""
    journal = texts["journal"]
    key(window, "ctrl+j")
    frame = poll(lambda: named(children(app), "frame", journal["title"]))
    if not check(frame is not None, "the journal is a frame «%s»" % journal["title"]):
        return
    frame = frame[0]
    table = poll(lambda: find(frame, "table", journal["title"]))
    if not check(table is not None, "its table «%s»" % journal["title"]):
        return
    grid = table.queryTable()
    # The cycle window's steps completed two cycles at least.
    rows = poll(lambda: grid.nRows if grid.nRows >= 2 else None)
    check(rows is not None and grid.nColumns == JOURNAL_COLUMNS,
          "two rows or more and %d columns: %d, %d" % (JOURNAL_COLUMNS, grid.nRows, grid.nColumns))
    if grid.nRows == 0:
        return
    heads = [grid.getColumnHeader(column) for column in range(grid.nColumns)]
    heads = [head.name if head is not None else "" for head in heads]
    print("journal heads:", heads)
    check(heads[:3] == journal["heads"] and heads[-1] == journal["note"],
          "the column headers: %r" % heads)
    check(all(head and in_language(head, language) for head in heads),
          "every header in the interface's language")
    # A switch of language there and back: the headers follow it (the rows are read anew).
    other = "en" if language == "ru" else "ru"
    for to, item in ((other, "English" if other == "en" else "Русский"),
                     (language, "English" if language == "en" else "Русский")):
        choice = find(app, "menu item", item)
        if not check(choice is not None, "the menu item «%s»" % item):
            break
        choice.queryAction().doAction(0)
        want = TEXTS[to]["journal"]["heads"][0]
        check(poll(lambda: grid.getColumnHeader(0).name == want) is not None,
              "after the switch to %s the first header is «%s»" % (to, want))
    first = grid.getAccessibleAt(0, 0)
    # A cell says its column: a row read whole names each figure.
    check(role_of(first) == "table cell" and first.name == "%s: 1" % journal["heads"][0],
          "the first cell is cycle 1: %s «%s»" % (role_of(first), first.name))
    check(find(frame, "check box", journal["record"]) is not None,
          "the check box «%s»" % journal["record"])
    buttons = [item.name for item in children(frame) if role_of(item) == "push button"]
    check(buttons == journal["buttons"], "the buttons are the window's children: %r" % buttons)
    for label, chosen in journal["axes"]:
        box = find(frame, "combo box", chosen)
        if not check(box is not None, "the chooser «%s» reads its column" % chosen):
            continue
        by = [relation.getTarget(0).name for relation in box.getRelationSet()
              if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check(by == [label], "it is labelled «%s»: %r" % (label, by))
        # A reader says the chosen column from the box's text (Orca ignores a combo box's name).
        said = box.queryText().getText(0, -1)
        check(said == chosen, "its text is the chosen column: %r" % said)
    plot = find(frame, "chart", journal["plot"])
    if check(plot is not None, "the plot is a chart «%s»" % journal["plot"]):
        described = journal["described"].format(grid.nRows)
        check(poll(lambda: plot.description.startswith(described)) is not None,
              "the plot reads its columns and points: " + plot.description)
        print("journal plot:", plot.description)
    walk_window(frame, language)
    own = poll(lambda: shown_windows(pid, journal["title"]))
    if check(own is not None, "the journal window is shown"):
        key(own[0], "Escape")
        check(poll(lambda: not shown_windows(pid, journal["title"])) is not None,
              "Esc closes the journal window")


def main():
    language, pid = sys.argv[1], int(sys.argv[2])
    texts = TEXTS[language]
    # Generous: on a loaded machine the bridge may take long to register.
    app = poll(lambda: find_app(pid), 60)
    if not check(app is not None, "the program is on the accessibility bus"):
        return 1
    windows = poll(lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
        capture_output=True, text=True, check=False).stdout.split(), 30)
    if not check(bool(windows), "the program's window is shown"):
        return 1
    check_track_bars(app, texts)
    main_window = [top for top in children(app) if role_of(top) == "frame"]
    if check(len(main_window) == 1, "the main window is a frame"):
        walk_window(main_window[0], language)
    # Faster, so that one step moves the readouts.
    speed = [bar for bar in find_all(app, "slider") if bar.name == texts["bars"][0][0]]
    if check(len(speed) == 1, "one speed bar"):
        speed[0].queryValue().currentValue = 100
    check_readouts(app, texts, windows[0])
    # Before the chart window, which is modal and would keep the keys from the cycle window.
    check_cycle(app, texts, windows[0], pid, language)
    check_journal(app, texts, windows[0], pid, language)
    check_chart(app, texts, windows[0], language)
    check_help(app, texts, windows[0], language)
    print("atspi %s: %s" % (language, "FAILED" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
