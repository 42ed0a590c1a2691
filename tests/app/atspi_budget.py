"""Counts what the running program sends on the accessibility bus, as a screen reader hears it.

Arguments: as atspi_read.py's (the language, the program's process id, the journal's columns).
With the engine at 100 steps a frame and every window open (cycle, journal, help, chart), the
events of COUNTED seconds must stay within RUNNING_BUDGET: an event only when what it tells has
changed, a few a second in all. A change of language must stay within LANGUAGE_BUDGET. The
counts are printed by kind and object, so that a run over the budget says who sent them.
"""
import collections
import sys

import pyatspi
from gi.repository import GLib

import atspi_read as bus

COUNTED = 10
# A few a second while running (41 measured): the periodic readouts, the cycle window's balance and
# diagram and the journal's plot, each at most once a flush of the event gate.
# Qt 6.8 (Debian 13) sends more of them: 61 measured there.
RUNNING_BUDGET = 70
# Every name of every window changes once, a few twice (139 measured before the workspace, the lab
# panel and the test bench's menus; 190-201 with them, 251 under Qt 6.8 on Debian 13; 277 before
# the gate).
LANGUAGE_BUDGET = 300

LANGUAGES = {"ru": ("English", "Language", "Язык"), "en": ("Русский", "Язык", "Language")}


def count_events(seconds, until_quiet=False):
    """The program's events over `seconds`; with until_quiet, until a second passes without."""
    seen = collections.Counter()
    last = [GLib.get_monotonic_time()]

    def heard(event):
        try:
            source = "%s «%s»" % (bus.role_of(event.source), event.source.name[:40])
        except Exception:  # gone already
            source = "?"
        seen[(event.type, source)] += 1
        last[0] = GLib.get_monotonic_time()

    def quiet():
        if GLib.get_monotonic_time() - last[0] > 1_000_000:
            pyatspi.Registry.stop()
            return False
        return True

    kinds = ["object", "window", "focus"]
    pyatspi.Registry.registerEventListener(heard, *kinds)
    GLib.timeout_add(seconds * 1000, lambda: pyatspi.Registry.stop() and False)
    if until_quiet:
        GLib.timeout_add(200, quiet)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    return seen


def report(what, seen, budget):
    total = sum(seen.values())
    print("%s: %d events (budget %d)" % (what, total, budget))
    for (kind, source), count in seen.most_common(12):
        print("  %5d  %s %s" % (count, kind, source))
    return bus.check(total <= budget, "%s: %d events, over %d" % (what, total, budget))


def open_every_window(app, texts, window):
    for key, title in (("F9", texts["cycle"]["title"]), ("ctrl+j", texts["journal"]["title"]),
                       ("F1", texts["help"]["title"]), ("F4", texts["chart"]["title"])):
        bus.key(window, key)
        shown = bus.poll(lambda: bus.named(bus.children(app), "frame", title), 30)
        if not bus.check(shown is not None, "the window «%s» opens" % title):
            return False
    return True


def switch_language(app, language):
    item_name, _, _ = LANGUAGES[language]
    item = bus.poll(lambda: pyatspi.findDescendant(
        app, lambda o: o.name.replace("&", "") == item_name and "menu item" in bus.role_of(o)), 10)
    if item is None:
        print("menu items:", [(bus.role_of(o), o.name) for o in pyatspi.findAllDescendants(
            app, lambda o: "menu" in bus.role_of(o))][:80])
    if not bus.check(item is not None, "the language menu's item «%s»" % item_name):
        return None
    item.queryAction().doAction(0)
    return count_events(30, until_quiet=True)


def main():
    language, pid = sys.argv[1], int(sys.argv[2])
    texts = bus.TEXTS[language]
    app = bus.poll(lambda: bus.find_app(pid), 60)
    if not bus.check(app is not None, "the program is on the accessibility bus"):
        return 1
    windows = bus.poll(lambda: bus.subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
        capture_output=True, text=True, check=False).stdout.split(), 30)
    if not bus.check(bool(windows), "the program's window is shown"):
        return 1
    speed = [bar for bar in bus.find_all(app, "slider") if bar.name == texts["bars"][0][0]]
    if bus.check(len(speed) == 1, "one speed bar"):
        speed[0].queryValue().currentValue = 100
    if open_every_window(app, texts, windows[0]):
        # The windows' first presentation is over when the count starts.
        count_events(3)
        report("running %d s at 100 steps a frame" % COUNTED, count_events(COUNTED),
               RUNNING_BUDGET)
        switched = switch_language(app, language)
        if switched is not None:
            report("a change of language", switched, LANGUAGE_BUDGET)
    print("atspi budget %s: %s" % (language, "FAILED" if bus.failures else "passed"))
    return 1 if bus.failures else 0


if __name__ == "__main__":
    sys.exit(main())
