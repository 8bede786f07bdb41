"""Reads and works the demo's property view through AT-SPI, as a screen
reader does: names, descriptions and states of its cells, a check box
toggled and a "Set" button pressed through their actions.

The demo runs with AI-101 and PID-101 selected; exits 0 when every check
holds, 1 with the failed checks named.
"""
import sys
import time

import pyatspi

APPLICATION = "blockeditor"
failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)
    return condition


def wait_for(predicate, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = predicate()
        if found:
            return found
        time.sleep(0.2)
    return predicate()


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        child = desktop.getChildAtIndex(index)
        if child is not None and child.name == APPLICATION:
            return child
    return None


def descendants(accessible, depth=0):
    """Every accessible below `accessible`, but for the cells of trees."""
    yield accessible
    if depth > 12 or accessible.getRoleName() in ("tree", "tree table", "list"):
        return
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield from descendants(child, depth + 1)


def property_view(app):
    for accessible in descendants(app):
        if accessible.getRoleName() in ("tree", "tree table") and accessible.name == "Properties":
            return accessible
    return None


def cells(tree):
    return [tree.getChildAtIndex(index) for index in range(tree.childCount)]


def cell_named(tree, name):
    return next((cell for cell in cells(tree) if cell is not None and cell.name == name), None)


def value_beside(tree, label):
    """The Value cell of the row labelled `label`: the cell after its Name cell."""
    all_cells = cells(tree)
    for index, cell in enumerate(all_cells[:-1]):
        if cell is not None and cell.name == label:
            return all_cells[index + 1]
    return None


def states(accessible):
    return {pyatspi.stateToString(state) for state in accessible.getState().getStates()}


def do_action(accessible, wanted):
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    for index, name in enumerate(names):
        if name.lower() == wanted:
            return actions.doAction(index)
    check(False, "the cell %r offers %r (it offers %s)" % (accessible.name, wanted, names))
    return False


def main():
    app = wait_for(application, 60)
    if not check(app is not None, "the demo is on the accessibility bus"):
        return 1
    tree = wait_for(lambda: property_view(app))
    if not check(tree is not None, "the property view is a tree named \"Properties\""):
        return 1

    class_row = wait_for(lambda: cell_named(tree, "AI-101 (AnalogInputBlock)"))
    if check(class_row is not None, "the class row reads its block"):
        check({"expandable", "expanded"} <= states(class_row), "the class row is expandable and expanded")
        check(class_row.description.endswith("个属性"), "the class row counts its rows: %r" % class_row.description)

    filter_time = value_beside(tree, "Filter time")
    if check(filter_time is not None, "the row \"Filter time\" is there"):
        check(filter_time.name == "2 s", "a value reads with its unit: %r" % filter_time.name)
        check(filter_time.description.startswith("First-order filter"), "its description is the property's")
        check("已修改" in filter_time.description, "a modified value says so")

    alarm = value_beside(tree, "Alarm enable")
    if check(alarm is not None, "the row \"Alarm enable\" is there"):
        check(alarm.name == "已选中" and "checked" in states(alarm), "a checked check box reads checked")
        do_action(alarm, "toggle")
        unchecked = wait_for(lambda: value_beside(tree, "Alarm enable").name == "未选中", 5)
        check(unchecked, "the toggle action unchecks it")
        check("checked" not in states(value_beside(tree, "Alarm enable")), "its state is unchecked")

    windows = app.childCount
    tuning = wait_for(lambda: cell_named(tree, "Kp, Ti, Td, Set"))
    if check(tuning is not None, "a push-button cell reads its value and \"Set\""):
        do_action(tuning, "press")
        opened = wait_for(lambda: app.childCount > windows, 5)
        check(opened, "the press action opens the block's own window")

    print("%d check(s) failed" % len(failures) if failures else "every check holds")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
