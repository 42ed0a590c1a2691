"""A lab work heard through Orca, from the keyboard alone, as a blind student does it.

A client of orca.sh, as orca_speech.py is (same arguments, same log, same waits): pauses the
engine, opens the lab «Такты и PV-диаграмма» from «Вид → Лабораторная работа» by its menus' letters, goes to its
third step with «Далее», types a prediction and hears it read back, then checks the measurement
(nothing pinned yet) and hears the check's words. Each step waits for a line Orca speaks that
holds all of its words in the language under test; nothing is timed.
"""
import json
import os
import subprocess
import sys
import time

import orca_speech as harness
from orca_speech import LANGUAGE, OrcaLog, words

def read_lab(name):
    with open(os.path.join(os.environ["CARB_ENGINE_LABS"], name), encoding="utf-8") as file:
        return json.load(file)


LAB = read_lab("strokes-pv.carb-lab")
TITLE = LAB["title"]
THIRD = LAB["steps"][2]["text"]
FAILED = LAB["steps"][2]["feedback"]["fail"]
# The installed labs are listed by their "order": this one is the first, and the submenu
# opens at it.
FIRST = TITLE
NUMBER = str(LAB["order"])
PREDICTION = "123"


# A step's words in the lines Orca spoke after its keys, one line holding them all or not.
JOINED = True


def by_language(table):
    return {language: [text] for language, text in table.items()}


STEPS = [
    # Paused, the readouts stop telling themselves while the cylinder has the focus.
    ("F5 pauses the engine", ["F5"], words(["Пауза"], ["Paused"])),
    # Orca says the item a menu opens at. A letter with Alt (a Cyrillic one most of all, which
    # xdotool maps to a spare key for the moment) is at times lost on a loaded machine: a step
    # whose name starts with "again" presses it again while Orca stays silent (the menu's after
    # Escape, which closes a menu that did open unheard).
    ("again: the View menu by its letter",
     ["Escape", {"ru": "alt+Cyrillic_ve", "en": "alt+v"}[LANGUAGE]], words(["Масштаб"], ["Zoom"])),
    ("again: its lab work submenu by its letter", [{"ru": "Cyrillic_el", "en": "b"}[LANGUAGE]],
     by_language(FIRST)),
    ("the lab by its number opens the panel at its title", [NUMBER], by_language(TITLE)),
    ("again: «Далее» by its letter tells the second step",
     [{"ru": "alt+Cyrillic_de", "en": "alt+n"}[LANGUAGE]], words(["Шаг 2 из 4"], ["Step 2 of 4"])),
    ("again: «Далее» tells the third step", [{"ru": "alt+Cyrillic_de", "en": "alt+n"}[LANGUAGE]],
     {language: [f"{'Шаг' if language == 'ru' else 'Step'} 3", THIRD[language][:40]]
      for language in ("ru", "en")}),
    ("again: the prediction by its letter, named by its step and unit",
     [{"ru": "alt+Cyrillic_a", "en": "alt+d"}[LANGUAGE]],
     words(["Предсказание к шагу 3, Дж"], ["Prediction for step 3, J"])),
    ("type the prediction", ["1", "2", "3"], None),
    ("Shift+Tab to the step's text", ["shift+Tab"], by_language({k: v[:40] for k, v in THIRD.items()})),
    # Orca says the text the field selects as it takes the focus, then the field.
    ("Tab back to the prediction: it is read back", ["Tab"],
     words(["Предсказание к шагу 3", PREDICTION], ["Prediction for step 3", PREDICTION]), JOINED),
    ("again: the check by its letter: its words are told",
     [{"ru": "alt+Cyrillic_er", "en": "alt+c"}[LANGUAGE]], by_language(FAILED)),
]


def start_orca(log):
    """Orca started as orca_speech.py starts it. Where the program's window became active before
    Orca listened, Orca waits for a focus event that never comes: the window is activated again,
    as a click on it would, until Orca presents it."""
    window = ""
    end = time.monotonic() + harness.LIMIT
    while not window and time.monotonic() < end:
        found = subprocess.run(["xdotool", "search", "--pid", str(harness.PID)],
                               capture_output=True, text=True)
        window = found.stdout.split()[-1] if found.returncode == 0 and found.stdout else ""
        time.sleep(0.1)
    if not window:
        sys.exit("the program's window did not appear")
    out = open(os.path.join(harness.WORK, "orca.out"), "wb")
    orca = subprocess.Popen([sys.executable, "-B", "-c", harness.LAUNCHER, harness.LOG],
                            stdout=out, stderr=subprocess.STDOUT)
    cylinder = words("Цилиндр", "Cylinder")[LANGUAGE]
    for _ in range(3):
        if log.wait(lambda lines: [line for line in lines if cylinder in line], 20.0):
            return orca
        harness.xdotool("windowactivate", window)
    orca.kill()
    sys.exit("Orca did not present the program's window")


def heard_joined(log, keys, expect):
    log.set_mark()
    for key in keys:
        harness.xdotool("key", "--clearmodifiers", key)
    wanted = expect[LANGUAGE]
    said = log.wait(lambda lines: [" ".join(lines)] if all(
        word in " ".join(lines) for word in wanted) else [])
    return said[0] if said else None


def main():
    log = OrcaLog(harness.LOG)
    orca = start_orca(log)
    failed = []
    try:
        for what, keys, expect, *joined in STEPS:
            heard = (heard_joined(log, keys, expect) if joined
                     else harness.run_step(log, what, keys, expect))
            if heard is None:
                failed.append(f"{what}: Orca did not say {expect[LANGUAGE]}; it said "
                              f"{log.spoken()}")
                print(f"FAIL {what}")
                break
            print(f"ok   {what}: {heard}")
        failed += harness.failures_in(log.text())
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
