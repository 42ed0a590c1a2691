"""Hears the running program through Orca, as a blind student does.

Arguments: the interface language ("ru" or "en"), the program's process id and the harness's
work folder. Starts Orca with its debug log in that folder once the program's window is there,
then walks STEPS: presses each step's keys with xdotool and waits for a line Orca speaks that
holds all of the step's words in the language under test. Fails on a step Orca stays silent
after, and on an event Orca could not present (bad content sent to speak, a Python traceback).
Every wait is for a line in the log, with a generous limit; nothing is timed.
"""
import os
import re
import subprocess
import sys
import time

LANGUAGE = sys.argv[1]
PID = int(sys.argv[2])
WORK = sys.argv[3]
LOG = os.path.join(WORK, "orca.log")
# A loaded machine is slow, never silent: what Orca speaks comes within this, or never.
LIMIT = 60.0

# The readouts Orca speaks, up to their first unit, and the strokes.
TEMPERATURE = {"ru": ["Температура ", " К, давление "], "en": ["Temperature ", " K, pressure "]}
STROKE = {"ru": "такт: ", "en": "stroke: "}
STROKES = {"ru": ["Впуск", "Сжатие"], "en": ["Intake", "Compression"]}


def words(ru, en):
    return {"ru": ru, "en": en}


def readouts(before="", stroke=None):
    """The readouts with their units, after `before` (a dict by language), ending at a stroke."""
    table = {}
    for language in ("ru", "en"):
        said = [(before[language] if before else "") + TEMPERATURE[language][0]]
        said += TEMPERATURE[language][1:]
        said.append(STROKE[language] + (STROKES[language][stroke] if stroke is not None else ""))
        table[language] = said
    return table


def classroom_keys(where):
    """F5, F6, F8, F7, Ctrl+I and F5 again, pressed with the focus on `where`."""
    return [
        (f"F5 pauses ({where})", ["F5"], readouts(words("Пауза. ", "Paused. "))),
        (f"F6 steps ({where})", ["F6"], readouts()),
        (f"F8 starts over ({where})", ["F8"], readouts(words("Сброс. ", "Reset. "), 0)),
        (f"F7 runs to the next stroke ({where})", ["F7"], readouts(stroke=1)),
        (f"Ctrl+I reads the readouts ({where})", ["ctrl+i"], readouts(stroke=1)),
        (f"F5 runs on ({where})", ["F5"], words(["Пуск"], ["Running"])),
    ]


# The help's key list as Orca reads it line by line with Down: the rows up to the paragraph after
# the list, each a key (or keys) whole, a tab, and its action; the rows once read cut short are
# among them as they should be.
KEY = r"((Ctrl|Shift|Alt)\+)*([A-Z0-9]|F[0-9]{1,2}|\+|-|=|←|→|↑|↓|Home|End|Menu|Pause|Esc)"
KEY_ROW = re.compile(r"%s(, %s)*\t\w.*" % (KEY, KEY))
KEY_LIST = {
    "ru": {"after": "Tab и Shift+Tab",
           "rows": ["Ctrl+R\tЗаписать данные…", "Ctrl+Q\tВыход", "Ctrl+J\tЖурнал циклов",
                    "F11\tВо весь экран", "F5, Pause\tПауза / Пуск",
                    "Ctrl+I\tПрочитать показания"]},
    "en": {"after": "Tab and Shift+Tab",
           "rows": ["Ctrl+R\tRecord data…", "Ctrl+Q\tQuit", "Ctrl+J\tCycle journal",
                    "F11\tFull screen", "F5, Pause\tPause / Run",
                    "Ctrl+I\tRead the readouts"]},
}


# A step: what it checks, the keys pressed (xdotool's names), and the words of one line Orca
# speaks after them, by language (None: nothing to wait for). Checks of other features are more
# rows. A step whose name starts with "find" presses its keys again (up to 30 times) until Orca
# presents the control wanted: the way to a control whatever the Tab order; one whose name
# starts with "again" presses them again while Orca stays silent (a sweep still computing); one
# whose name starts with "seek" presses them again after each line Orca speaks until the line
# wanted (the way down a text); one whose name starts with "walk" reads a list line by line (its
# words are a dict of KEY_LIST's form). A word "=…" is a whole line: «10», not any line holding 10.
STEPS = (
    classroom_keys("the cylinder")
    + [("find a track bar", ["Tab"], words(["бегунок"], ["slider"]))]
    + classroom_keys("a track bar")
    + [
        # The fastest speed: the balance and the journal have whole cycles to show.
        ("End sets the fastest speed", ["End"], words(["=100"], ["=100"])),
        # A track bar says its value with its unit on the focus, a bare number on the arrows.
        ("find the ignition advance", ["Tab"],
         words(["Опережение зажигания: 0 %"], ["Ignition advance: 0 %"])),
        ("Right raises the advance", ["Right"], words(["=10"], ["=10"])),
        ("Left lowers it back", ["Left"], words(["=0"], ["=0"])),
        ("F9 opens the cycle window and takes the focus", ["F9"],
         words(["Диаграмма цикла"], ["Cycle diagram"])),
        ("find the balance table", ["Tab"], words(["Баланс энергии"], ["Energy balance"])),
        # Up, Down again until a whole cycle is in the balance (its rows say «нет» before).
        ("seek: Down reads a balance row by its name", ["Up", "Down"],
         words(["Работа сжатия: ", " Дж"], ["Compression work: ", " J"])),
        ("Ctrl+I from the cycle window", ["ctrl+i"], readouts()),
        # Paused, the journal gains no rows under the note being written: Orca reads a cell
        # well after the keys, and a cell of a table laid out anew is gone by then.
        ("F5 pauses before the journal", ["F5"], readouts(words("Пауза. ", "Paused. "))),
        ("Ctrl+J from the cycle window opens the journal", ["ctrl+j"],
         words(["Журнал циклов"], ["Cycle journal"])),
        ("find the vertical axis chooser", ["Tab"],
         words(["По вертикали", "КПД модели, %"], ["Vertical", "Model efficiency, %"])),
        ("Down chooses the next vertical axis", ["Down"],
         words(["=КПД по тактам, %"], ["=Stroke efficiency, %"])),
        ("Up chooses the model's efficiency again", ["Up"],
         words(["=КПД модели, %"], ["=Model efficiency, %"])),
        ("find the journal table", ["Tab"],
         words(["Журнал циклов", "таблица"], ["Cycle journal", "table"])),
        ("Ctrl+End goes to the last row's note", ["ctrl+End"], None),
        ("F2 opens the note's editor by its cycle", ["F2"],
         words(["Заметка к циклу "], ["Note on cycle "])),
        ("type a note", ["o", "p", "y", "t", "space", "1"], words(["=1"], ["=1"])),
        ("Return writes the note and reads it back", ["Return"],
         words(["Заметка: opyt 1"], ["Note: opyt 1"])),
        ("Ctrl+I from the journal", ["ctrl+i"], readouts()),
        ("F1 from the journal opens the help", ["F1"],
         words(["Как пользоваться симулятором"], ["How to use the simulator"])),
        # The last section of the tree; Return puts the caret at its heading in the text.
        ("End in the help's tree chooses the keys", ["End"], words(["Клавиши"], ["Keys"])),
        ("Return moves the caret to the key list", ["Return"], None),
        ("walk: Down reads every key whole with its action", ["Down"], KEY_LIST),
        ("F4 opens the chart window", ["F4"], words(["GraphForm"], ["Efficiency charts"])),
        ("Ctrl+I from the chart window", ["ctrl+i"], readouts()),
        ("F9 from the modal chart window says where the cycle window is", ["F9"],
         words(["Диаграмма цикла", "GraphForm", "Esc"], ["Cycle diagram", "Efficiency charts", "Esc"])),
        # The first of the mode buttons, as Orca says a focused radio button.
        ("find the compression sweep", ["Tab"],
         words(["КПД-сжатие", "радио-кнопка"], ["Efficiency vs. compression", "radio button"])),
        ("Space runs the compression sweep", ["space"], None),
        ("find the chart", ["Tab"], words(["График КПД диаграмма"], ["Efficiency chart chart"])),
        # The sweep runs point by point after the keys: Right again until it has its points.
        ("again: Right steps to a point of the chart", ["Right"],
         words(["Степень сжатия: ", "КПД: ", "Шагов двигателя: "],
               ["Compression ratio: ", "Efficiency: ", "Engine steps: "])),
        ("Right steps to the next point", ["Right"],
         words(["Степень сжатия: ", "Шагов двигателя: "],
               ["Compression ratio: ", "Engine steps: "])),
    ]
)

# Orca as /usr/bin/orca starts it, but for three of its habits: it renames its process "orca" and
# refuses to start, or with --replace kills, while another process of that name runs for the user,
# whatever its session (tests run side by side, each with its own bus and its own Orca); and its
# debug log is block-buffered, so that a line spoken would reach the file only many lines later.
LAUNCHER = """
import sys
from orca import debug
source = open("/usr/bin/orca", encoding="utf-8").read()
launcher = {"__name__": "orca_in_a_test", "__file__": "/usr/bin/orca"}
exec(compile(source, "/usr/bin/orca", "exec"), launcher)
launcher["setProcessName"] = lambda name: False
launcher["otherOrcas"] = lambda: []
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", encoding="utf-8", buffering=1)
sys.argv = ["orca"]
sys.exit(launcher["main"]())
"""

# What Orca says for the Tab key itself.
ECHO = {"ru": "табуляция", "en": "tab"}
FOCUS_DONE = "^^^^^ PROCESS OBJECT EVENT object:state-changed:focused ^^^^^"
# An object gaining the focus, as Orca queues its event and as it takes it from the queue.
GAIN_QUEUED = re.compile(r"EVENT MANAGER: Queueing object:state-changed:focused \[.*\] \(1,")
GAIN_TAKEN = re.compile(r"EVENT MANAGER: Dequeued object:state-changed:focused \[.*\] \(1,")
FOCUS_BLOCK = re.compile(r"vvvvv PROCESS OBJECT EVENT object:state-changed:focused vvvvv.*?"
                         + re.escape(FOCUS_DONE), re.S)
# A line with one voice, or with a list of them (a text Orca reads as it changes).
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\[?\{")
# Orca's own start-up failures without braille or sound are not the program's.
NOT_OURS = ("brlapi", "speechd", "BrlAPI")


class OrcaLog:
    def __init__(self, path):
        self.path = path
        self.mark = 0

    def text(self):
        try:
            with open(self.path, "rb") as log:
                return log.read().decode("utf-8", "replace")
        except FileNotFoundError:
            return ""

    def since_mark(self):
        return self.text()[self.mark:]

    def set_mark(self):
        self.mark = len(self.text())

    def spoken(self):
        return [m.group(1) for m in SPEECH.finditer(self.since_mark())]

    def wait(self, found, limit=LIMIT):
        """Polls the log until found(lines spoken since the mark) gives something."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            result = found(self.spoken())
            if result:
                return result
            time.sleep(0.1)
        return None


def failures_in(text):
    """What Orca could not present: its complaints and the tracebacks of events."""
    found = []
    for bad in re.finditer("bad content sent to speak", text):
        event = text.rfind("OBJECT EVENT: ", 0, bad.start())
        found.append("bad content sent to speak, for " + text[event:event + 600])
    for block in text.split("Traceback (most recent call last):")[1:]:
        # A traceback ends at Orca's next time-stamped line.
        body = re.split(r"\n\d\d:\d\d:\d\d\.\d+ - ", block, maxsplit=1)[0]
        if not any(word in body for word in NOT_OURS):
            found.append("traceback:" + body[-1500:])
    return found


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=False, capture_output=True)


def program_active():
    """Whether the active window is the program's."""
    found = subprocess.run(["xdotool", "search", "--pid", str(PID)], capture_output=True,
                           text=True)
    active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return active.returncode == 0 and active.stdout.split() and \
        active.stdout.split()[0] in found.stdout.split()


def start_orca(log):
    # Orca presents the window active when it starts; one activated before its listeners are
    # there it would never hear of.
    end = time.monotonic() + LIMIT
    while time.monotonic() < end:
        if program_active():
            break
        time.sleep(0.1)
    else:
        sys.exit("the program's window did not appear or was not given the focus")
    out = open(os.path.join(WORK, "orca.out"), "wb")
    orca = subprocess.Popen([sys.executable, "-B", "-c", LAUNCHER, LOG], stdout=out,
                            stderr=subprocess.STDOUT)
    # Orca is listening once it has presented the program's focused control.
    cylinder = words("Цилиндр", "Cylinder")[LANGUAGE]
    if not log.wait(lambda lines: [line for line in lines if cylinder in line]):
        orca.kill()
        sys.exit("Orca did not present the program's window")
    return orca


def run_step(log, what, keys, expect):
    if expect is None:
        for key in keys:
            xdotool("key", "--clearmodifiers", key)
        return "(pressed)"
    if what.startswith("walk"):
        return walk(log, keys, expect[LANGUAGE])
    wanted = expect[LANGUAGE]

    def holds(line, word):
        return line.strip(" .") == word[1:] if word.startswith("=") else word in line

    def match(lines):
        return [line for line in lines if all(holds(line, word) for word in wanted)]

    finding = what.startswith("find")
    seeking = what.startswith("seek")
    tries = 30 if finding or seeking or what.startswith("again") else 1
    for _ in range(tries):
        log.set_mark()
        for key in keys:
            xdotool("key", "--clearmodifiers", key)
        if finding:
            heard = log.wait(lambda lines: reached(log, match))
        elif what.startswith("type"):
            heard = log.wait(lambda lines: typed(log, len(keys)) and match(lines))
        elif seeking:
            heard = log.wait(lambda lines: lines and (match(lines) or [""]))
        else:
            heard = log.wait(match, LIMIT if tries == 1 else 10.0)
        if heard and heard[0]:
            return heard[0]
    return None


def typed(log, count):
    """Whether Orca has followed the caret to the end of `count` characters typed into an empty
    field: what it does with a key after that is the key's. Before, it would still read the
    field's caret when a key that closes the field has gone by, from an object that is no more."""
    text = log.since_mark()
    caret = text.find("OBJECT EVENT: object:text-caret-moved (%d, " % count)
    return caret >= 0 and "^^^^^ PROCESS OBJECT EVENT object:text-caret-moved ^^^^^" in text[caret:]


def walk(log, keys, wanted):
    """Presses the keys, a line at a time, until Orca reads the line starting wanted["after"];
    the lines with a tab before it are the rows. Each must be a row of KEY_ROW, and the rows
    wanted["rows"] among them: None if not, else the rows joined."""
    heard = []
    for _ in range(80):
        log.set_mark()
        for key in keys:
            xdotool("key", "--clearmodifiers", key)
        lines = log.wait(lambda lines: lines)
        if not lines:
            break
        heard += lines
        if any(line.startswith(wanted["after"]) for line in lines):
            rows = [line for line in heard if "\t" in line]
            bad = [row for row in rows if not KEY_ROW.fullmatch(row)]
            missing = [row for row in wanted["rows"] if row not in rows]
            if rows and not bad and not missing:
                return " | ".join(rows)
            print(f"     rows not whole: {bad}; not read: {missing}; heard: {heard}")
            return None
    print(f"     the list did not end; heard: {heard}")
    return None


def reached(log, match):
    """Once Orca has presented the control this key gave the focus to, [what it said] if that is
    the control wanted, [] if not; None before. Orca takes events in the order they come, and
    the key's echo before the focus the key moves: the key's control is the first to gain the
    focus after the echo. An earlier key's event can still be waiting then, and a control losing
    the focus is processed as one gaining it is: the gain is found by its place in the queue."""
    text = log.text()
    echo = text.find("SPEECH OUTPUT: '%s '" % ECHO[LANGUAGE], log.mark)
    if echo < 0:
        return None
    gain = GAIN_QUEUED.search(text, echo)
    if gain is None:
        return None
    place = len(GAIN_QUEUED.findall(text, 0, gain.start()))
    taken = list(GAIN_TAKEN.finditer(text))
    if len(taken) <= place:
        return None
    # The first of the focus events from there on that Orca speaks for: a table takes the focus
    # silently before its cell does.
    for block in FOCUS_BLOCK.finditer(text, taken[place].start()):
        said = " ".join(m.group(1) for m in SPEECH.finditer(block.group(0)))
        if said:
            return match([said]) or [""]
    return None


def main():
    log = OrcaLog(LOG)
    orca = start_orca(log)
    failed = []
    try:
        for what, keys, expect in STEPS:
            heard = run_step(log, what, keys, expect)
            if heard is None:
                failed.append(f"{what}: Orca did not say {expect[LANGUAGE]}; it said "
                              f"{log.spoken()}")
                print(f"FAIL {what}")
            else:
                print(f"ok   {what}: {heard}")
        failed += failures_in(log.text())
    finally:
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orca.kill()
    for failure in failed:
        print("FAIL", failure)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
