"""The blind student's lab, walked with Orca and the keyboard alone, as a transcript.

Not a test: a client of orca.sh (run through orca-walk.sh) that presses the lab's keys one step at
a time and writes every line Orca spoke after each step, as Markdown, to $ORCA_WALK_OUT. A step
waits until Orca has been quiet for a moment (a person listening does the same), so the
transcript depends on the machine's speed; the checks that must hold are app.orca's.
"""
import os
import sys
import time

import orca_speech as harness
from orca_speech import LANGUAGE, OrcaLog, words, xdotool

OUT = os.environ.get("ORCA_WALK_OUT", os.path.join(harness.WORK, "walk.md"))
SAVED = os.path.join(os.environ.get("TMPDIR", "/tmp"), "walk-journal.csv")


def press(what, keys, quiet=1.5):
    return ("press", what, keys, quiet, None, 1)


def find(what, keys, wanted, tries=30):
    """Presses keys until a line Orca speaks holds every word of wanted (by language)."""
    return ("find", what, keys, 1.0, wanted, tries)


def typed(what, text):
    return ("type", what, [text], 1.5, None, 1)


def menu(mnemonic, title, item, sub=None):
    """Alt to the menu bar, Right to the menu, Down to the item (Right into sub, Down to it)."""
    steps = [
        press("Alt: the menu bar", ["alt"], 1.5),
        find(f"Right to the menu {title['en']}", ["Right"], {k: [v] for k, v in title.items()}, 8),
        press("Down opens it", ["Down"]),
        find(f"Down to {item['en']}", ["Down"], {k: [v] for k, v in item.items()}, 15),
    ]
    if sub:
        steps += [
            press("Right opens the submenu", ["Right"]),
            find(f"Down to {sub['en']}", ["Down"], {k: [v] for k, v in sub.items()}),
        ]
    steps.append(press("Return chooses it", ["Return"], 3.0))
    return steps


def running(what):
    """Ctrl+I, and F5 if the readouts say the engine is paused."""
    return ("running", what, ["ctrl+i"], 1.5, None, 1)


LAB = [
    press("listen while the engine runs", [], 6.0),
    press("F5 pauses", ["F5"]),
    press("F6 steps", ["F6"]),
    press("F6 steps again", ["F6"]),
    press("F7 runs to the next stroke", ["F7"]),
    press("Ctrl+I reads the readouts", ["ctrl+i"]),
    press("F8 starts over", ["F8"]),
    running("Ctrl+I, and F5 if paused"),
    find("Tab to «С»", ["Tab"], words(["Скорость симуляции", "бегунок"],
                                      ["Simulation speed", "slider"])),
    press("End: the fastest", ["End"]),
    find("Tab to «Д»", ["Tab"], words(["Опережение зажигания", "бегунок"],
                                      ["Ignition advance", "slider"])),
    press("Home: the least advance", ["Home"]),
    press("Right", ["Right"]),
    press("Right", ["Right"]),
    press("Right", ["Right"]),
    find("Tab to «Г»", ["Tab"], words(["Акселератор", "бегунок"], ["Throttle", "slider"])),
    press("Home: the least throttle", ["Home"]),
    press("Right", ["Right"]),
    press("Right", ["Right"]),
    press("Right", ["Right"]),
    press("Right", ["Right"]),
    press("Ctrl+I from the bar", ["ctrl+i"]),
    find("Tab to the compression ratio", ["Tab"], words(["Степень сжатия"], ["Compression ratio"])),
    press("Ctrl+A selects the value", ["ctrl+a"]),
    typed("type 8", "8"),
    press("Return", ["Return"]),
    press("F1: the help", ["F1"], 3.0),
    find("Down the sections to the readouts", ["Down"], words(["Показания"], ["Readouts"])),
    press("Return: the text at that section", ["Return"], 2.0),
    find("Down to the efficiency", ["Down"], words(["КПД модели последнего"],
                                                    ["model efficiency of the last"]), 60),
    press("Down", ["Down"]),
    press("Down", ["Down"]),
    press("Down", ["Down"]),
    press("Esc closes the help", ["Escape"]),
    press("F4: the chart window", ["F4"], 3.0),
    find("Tab to the compression sweep", ["Tab"], words(["КПД-сжатие"], ["Efficiency vs."])),
    press("Space runs it", ["space"]),
    find("Tab to the chart", ["Tab"], words(["График КПД"], ["Efficiency chart"])),
    find("Right to a point (the sweep computing)", ["Right"], words(["Шагов"], ["steps"]), 60),
    press("Right", ["Right"]),
    press("Right", ["Right"]),
    press("End", ["End"]),
    press("Home", ["Home"]),
    find("Tab to the ideal Otto cycle", ["Tab"], words(["Отто"], ["Otto"]), 15),
    press("Space ticks it", ["space"]),
    find("Shift+Tab back to the chart", ["shift+Tab"], words(["График КПД"], ["Efficiency chart"])),
    press("Right", ["Right"]),
    press("Right", ["Right"]),
    press("Esc closes the chart window", ["Escape"], 2.0),
    press("F9: the cycle window", ["F9"], 3.0),
    find("Tab to the balance", ["Tab"], words(["Дж"], [" J"]), 15),
    press("Down", ["Down"]),
    press("Down", ["Down"]),
    press("Down", ["Down"]),
    press("Right", ["Right"]),
    press("Down", ["Down"]),
    press("Esc closes the cycle window", ["Escape"], 2.0),
    press("Ctrl+J: the journal", ["ctrl+j"], 3.0),
    find("Tab to the table", ["Tab"], words(["Журнал циклов"], ["Cycle journal"]), 15),
    press("Ctrl+End: the last row's note", ["ctrl+End"]),
    press("F2 opens the note", ["F2"]),
    typed("type a note", "opyt 1"),
    press("Return writes it", ["Return"]),
    find("Tab to «Сохранить CSV…»", ["Tab"], words(["CSV"], ["CSV"]), 15),
    press("Space opens the file dialog", ["space"], 3.0),
    press("Ctrl+A in the name", ["ctrl+a"]),
    typed("type the path", SAVED),
    press("Return saves", ["Return"], 3.0),
    press("Esc closes the journal", ["Escape"], 2.0),
    press("Ctrl+I from the ε box", ["ctrl+i"]),
] + menu({"ru": "alt+Cyrillic_ve", "en": "alt+v"}[LANGUAGE], words("Вид", "View"),
         words("Язык", "Language"), words("English", "Русский")) + [
    press("Ctrl+I in the new language", ["ctrl+i"]),
    find("Shift+Tab to the cylinder", ["shift+Tab"], words(["Cylinder"], ["Цилиндр"])),
    press("Ctrl+I on the cylinder", ["ctrl+i"]),
    press("F5 on the cylinder", ["F5"]),
] + menu({"ru": "alt+s", "en": "alt+Cyrillic_es"}[LANGUAGE], words("Simulation", "Симуляция"),
         words("Model", "Модель"), words("Refined", "Уточнённая")) + [
    press("Ctrl+I with the refined model", ["ctrl+i"]),
]


def settle(log, quiet, limit=12.0):
    """Waits until Orca has said nothing new for `quiet` seconds; the lines since the mark."""
    end = time.monotonic() + limit
    count, since = -1, time.monotonic()
    while time.monotonic() < end:
        now = len(log.spoken())
        if now != count:
            count, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            break
        time.sleep(0.1)
    return log.spoken()


def walk(log, step):
    kind, what, keys, quiet, wanted, tries = step
    heard = []
    for attempt in range(tries):
        log.set_mark()
        for key in keys:
            if kind == "type":
                xdotool("type", "--delay", "60", key)
            elif key:
                xdotool("key", "--clearmodifiers", key)
        lines = settle(log, quiet)
        if kind == "running" and any(w in " ".join(lines) for w in ("пауза", "Paused", "paused")):
            xdotool("key", "--clearmodifiers", "F5")
            lines += settle(log, quiet)
        heard.append(lines)
        if wanted is None or any(all(w in line for w in wanted[LANGUAGE]) for line in lines):
            return heard, True
    return heard, False


def main():
    log = OrcaLog(harness.LOG)
    orca = harness.start_orca(log)
    out = open(OUT, "w", encoding="utf-8")
    out.write(f"## {LANGUAGE}\n\n")
    try:
        for step in LAB:
            heard, found = walk(log, step)
            keys = " ".join(step[2]) or "(none)"
            presses = f" ×{len(heard)}" if len(heard) > 1 else ""
            mark = "" if found else " — NOT FOUND"
            out.write(f"**{step[1]}** — keys `{keys}`{presses}{mark}\n\n")
            # Of a search, each line once, in the order Orca spoke them.
            said = list(dict.fromkeys(line for lines in heard for line in lines))
            for line in said[-40:] or ["(silence)"]:
                out.write(f"    {line}\n")
            out.write("\n")
            out.flush()
            print(("ok   " if found else "MISS ") + step[1], flush=True)
        failures = harness.failures_in(log.text())
        out.write("Orca's failures: " + ("none" if not failures else "") + "\n")
        for failure in failures:
            out.write("    " + failure.replace("\n", "\n    ") + "\n")
    finally:
        out.close()
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except Exception:
            orca.kill()
    return 0


if __name__ == "__main__":
    sys.exit(main())
