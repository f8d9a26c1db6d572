"""Reads the running timer over AT-SPI as a screen reader would and checks
that every control can be found by role and name, and read."""
import sys
import time

import pyatspi
from gi.repository import GLib

EXPECTED = [
    # role, name, description (None: not checked)
    ("label", "残りの時間", None),
    ("label", "00", "時"),
    ("label", "00", "分"),
    ("label", "00", "秒"),
    ("label", "00", "1/100秒"),
    ("push button", "Start(Z)", "カウント開始"),
    ("push button", "Stop(X)", "止める"),
    ("push button", "三分(3)", "三分にセット"),
    ("push button", "五分(5)", "五分にセット"),
    ("text", "時", None),
    ("text", "分", None),
    ("text", "秒", None),
    ("spin button", "時", None),
    ("spin button", "分", None),
    ("spin button", "秒", None),
]


def find_application(seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Quorvel":
                return app
        time.sleep(0.2)
    return None


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def main():
    app = find_application(30)
    if app is None:
        print("FAIL: no application named Quorvel on the accessibility bus")
        return 1
    seen = [(n.getRoleName(), n.name, n.description, n) for n in nodes(app)]
    failures = 0
    for role, name, description in EXPECTED:
        matches = [s for s in seen if s[0] == role and s[1] == name and (description is None or s[2] == description)]
        if not matches:
            print(f"FAIL: no {role} named {name!r}" + (f" described {description!r}" if description else ""))
            failures += 1
            continue
        seen.remove(matches[0])
        if role == "text":
            text = matches[0][3].queryText()
            content = text.getText(0, text.characterCount)
            print(f"{role} {name!r} reads {content!r}")
            if content != "0":
                print(f"FAIL: entry box {name!r} reads {content!r}, not '0'")
                failures += 1
        else:
            print(f"{role} {name!r} found")
    failures += count_heard(app, seen_labels(app))
    failures += focus_heard_after(app, "Stop", stop_a_count)
    failures += focus_heard_after(app, "the alarm", let_a_count_end)
    return 1 if failures else 0


def seen_labels(app):
    return {n.description: n for n in nodes(app) if n.getRoleName() == "label" and n.description}


def count_heard(app, labels):
    """Starts a three-second count through the screen reader's own means
    (the seconds box written, Start pressed) and listens for a second: the
    digits that change are told, those that stay are not."""
    renamed = {}

    def heard(event):
        for description, label in labels.items():
            if event.source == label:
                renamed[description] = renamed.get(description, 0) + 1

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name")
    boxes = [n for n in nodes(app) if n.getRoleName() == "text" and n.name == "秒"]
    start = [n for n in nodes(app) if n.getRoleName() == "push button" and n.name == "Start(Z)"]
    boxes[0].queryEditableText().setTextContents("3")
    start[0].queryAction().doAction(0)
    GLib.timeout_add(1000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, "object:property-change:accessible-name")
    print(f"while counting for a second, name changes heard: {renamed}")
    failures = 0
    if renamed.get("1/100秒", 0) < 20:
        print("FAIL: the hundredths' changes were not told while counting")
        failures += 1
    if renamed.get("時", 0) != 0:
        print("FAIL: the hours were told a change although they stayed 00")
        failures += 1
    return failures


def control(app, role, name):
    return [n for n in nodes(app) if n.getRoleName() == role and n.name == name][0]


def wait_idle(app, seconds):
    """Until Start can be pressed again: a count before, and its alarm, are
    over."""
    start = control(app, "push button", "Start(Z)")
    deadline = time.time() + seconds
    while time.time() < deadline and not start.getState().contains(pyatspi.STATE_SENSITIVE):
        time.sleep(0.1)


def stop_a_count(app):
    """A thirty-second count, stopped after half a second; the seconds to
    wait for the focus to settle."""
    control(app, "text", "秒").queryEditableText().setTextContents("30")
    control(app, "push button", "Start(Z)").queryAction().doAction(0)
    GLib.timeout_add(500, lambda: control(app, "push button", "Stop(X)").queryAction().doAction(0) and False)
    return 2


def let_a_count_end(app):
    """A one-second count, to its alarm's end."""
    control(app, "text", "秒").queryEditableText().setTextContents("1")
    control(app, "push button", "Start(Z)").queryAction().doAction(0)
    return 20


def focus_heard_after(app, what, act):
    """A screen reader names the control that gets the focus from the focus
    event it is told, and tells the value it already knows otherwise: after
    ACT, the focus must come to the hours box in one step from Stop, with
    the box showing by then, and stay there."""
    wait_idle(app, 30)
    events = []
    settled = []
    told = []

    def heard(event):
        source = event.source
        events.append((event.type, event.detail1, source.getRoleName(), source.name))
        if event.type.startswith("object:state-changed:focused") and event.detail1 == 1 and source.name == "時":
            told.append(present(source))
            # Settled: a little longer for anything that would follow.
            if not settled:
                settled.append(GLib.timeout_add(500, lambda: pyatspi.Registry.stop()))

    kinds = ["object:state-changed:focused", "object:state-changed:showing"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(heard, kind)
    seconds = act(app)
    limit = GLib.timeout_add(seconds * 1000, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    for source in [limit] + settled:
        GLib.source_remove(source)
    for kind in kinds:
        pyatspi.Registry.deregisterEventListener(heard, kind)
    # From Stop's losing the focus on: which controls were given it.
    lost = [i for i, e in enumerate(events) if e[0].endswith("focused") and e[1] == 0 and e[3] == "Stop(X)"]
    after = events[lost[-1]:] if lost else events
    given = [f"{e[2]} {e[3]}" for e in after if e[0].endswith("focused") and e[1] == 1]
    print(f"after {what}: the focus given to {given}")
    failures = 0
    if given != ["text 時"]:
        print(f"FAIL: after {what} the focus went to {given}, not straight to the hours box")
        failures += 1
    shown = [i for i, e in enumerate(events) if e[0].endswith("showing") and e[1] == 1 and e[2] == "text" and e[3] == "時"]
    focused = [i for i, e in enumerate(events) if e[0].endswith("focused") and e[1] == 1 and e[3] == "時"]
    if not shown or not focused or shown[-1] > focused[-1]:
        print(f"FAIL: after {what} the hours box was not showing when it was given the focus")
        failures += 1
    for answers, slowest, faults in told:
        print(f"after {what}: the focused box told {answers}, its slowest answer in {slowest * 1000:.1f} ms")
        for fault in faults:
            print(f"FAIL: after {what} the focused hours box {fault}")
            failures += 1
    if not told:
        print(f"FAIL: after {what} the hours box was never asked what it is: no focus event came")
        failures += 1
    return failures


# What a screen reader asks of the control that has just been given the
# focus, in the order it builds what it says: its name and the label that
# names it, its role and states, its line of text, caret and selection, the
# text's attributes, its access key and description.
QUESTIONS = [
    ("its name", lambda box: box.name),
    ("the controls labelling it", lambda box: [r.getRelationType() for r in box.getRelationSet()]),
    ("its role", lambda box: box.getRoleName()),
    ("its states", lambda box: sorted(pyatspi.stateToString(s) for s in box.getState().getStates())),
    ("its text", lambda box: box.queryText().getText(0, -1)),
    ("its line", lambda box: box.queryText().getTextAtOffset(0, pyatspi.TEXT_BOUNDARY_LINE_START)[0]),
    ("its caret", lambda box: box.queryText().caretOffset),
    ("its selection", lambda box: box.queryText().getSelection(0)[:2] if box.queryText().getNSelections() else None),
    ("its text attributes", lambda box: box.queryText().getAttributeRun(0, False)[1:]),
    ("its access key", lambda box: box.queryAction().getKeyBinding(0)),
    ("its description", lambda box: box.description),
]

# question -> what the hours box must answer, right after it got the focus.
MUST_ANSWER = {"its name": "時", "its role": "text", "its text": "0"}


def present(box):
    """Asks BOX, as the focus event is told, what a screen reader asks to
    name it. A call the program leaves unanswered fails once the AT-SPI
    library's own wait is over, as the screen reader's does."""
    answers, faults, slowest = {}, [], 0.0
    for question, ask in QUESTIONS:
        asked = time.monotonic()
        try:
            answers[question] = ask(box)
        except Exception as error:  # a D-Bus timeout or error, as the reader gets it
            faults.append(f"did not answer {question}: {error}")
            continue
        finally:
            slowest = max(slowest, time.monotonic() - asked)
    for question, expected in MUST_ANSWER.items():
        if question in answers and answers[question] != expected:
            faults.append(f"answered {question} with {answers[question]!r}, not {expected!r}")
    return {q: answers[q] for q in MUST_ANSWER if q in answers}, slowest, faults


if __name__ == "__main__":
    sys.exit(main())
