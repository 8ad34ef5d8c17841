#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads a program's accessible tree over AT-SPI, as a screen reader does.

usage: atspi_probe.py <pid>; then one command a line on standard input, one answer line
(JSON) each on standard output:
  text <words>   waits up to 5 s for a node of the page ("document web") whose text or
                 name holds the words; answers {"found": seconds or null, "role": ...}
  cells <name>   the names of the cells of the list or table of that name
  events <s>     listens for <s> seconds: the kinds of events heard from the page
  dump           every node: [[role, name, text, children], ...]
  named          every text field and list of the program: [[role, name, focusable], ...]
"""
import json
import sys
import time

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])


def program():
    for _ in range(500):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == PID:
                    return app
            except Exception:
                pass
        time.sleep(0.02)
    return None


def nodes(root, depth=0):
    if root is None or depth > 60:
        return
    yield root
    try:
        count = root.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = root.getChildAtIndex(i)
        except Exception:
            continue
        yield from nodes(child, depth + 1)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, -1)
    except Exception:
        return ""


def spoken(text):
    # The printout's blanks are no-break spaces, which a reader speaks as blanks.
    return " ".join((text or "").replace("\xa0", " ").split())


def find_text(app, words):
    words = spoken(words)
    for page in nodes(app):
        if page.getRoleName() != "document web":
            continue
        for node in nodes(page):
            if words in spoken(text_of(node)) or words in spoken(node.name):
                return node
    return None


HEARD = []
KINDS = ["object:children-changed", "object:text-changed", "document:load-complete",
         "document:reload", "object:property-change:accessible-name"]


def heard(event):
    try:
        if event.host_application.get_process_id() != PID:
            return
        node = event.source
        for _ in range(80):
            if node is None:
                return
            if node.getRoleName() == "document web":
                break
            node = node.parent
        else:
            return
    except Exception:
        return
    if str(event.type) not in HEARD:
        HEARD.append(str(event.type))


def main():
    for kind in KINDS:
        pyatspi.Registry.registerEventListener(heard, kind)
    app = program()
    print(json.dumps({"program": app is not None}), flush=True)
    for line in sys.stdin:
        command, _, argument = line.rstrip("\n").partition(" ")
        if command == "text":
            start = time.monotonic()
            found = None
            while found is None and time.monotonic() - start < 5:
                # Asked afresh each time: a reader's cache would hold the tree it saw.
                try:
                    app.clearCache()
                except Exception:
                    pass
                found = find_text(app, argument)
                if found is None:
                    time.sleep(0.01)
            answer = {"found": None if found is None else round(time.monotonic() - start, 3),
                      "role": None if found is None else found.getRoleName()}
        elif command == "named":
            answer = []
            for node in nodes(app):
                role = node.getRoleName()
                if role in ("entry", "text", "password text", "list", "tree table", "table",
                            "tree", "spin button"):
                    focusable = node.getState().contains(pyatspi.STATE_FOCUSABLE)
                    answer.append([role, node.name or "", focusable])
        elif command == "cells":
            # The names of the cells of the list or table named so, as a reader reads them.
            answer = []
            for node in nodes(app):
                if node.getRoleName() in ("list", "tree table", "table", "tree") and \
                        (node.name or "") == argument:
                    answer = [child.name or "" for child in nodes(node) if child != node][:50]
                    break
        elif command == "events":
            # What a reader was told since the last "events", and during the next
            # <seconds>: the kinds of events from the program's page ("document web" and
            # below), in order, once each.
            loop = GLib.MainLoop()
            GLib.timeout_add(int(float(argument) * 1000), loop.quit)
            loop.run()
            answer = list(HEARD)
            HEARD.clear()
        elif command == "dump":
            answer = []
            for node in nodes(app):
                answer.append([node.getRoleName(), node.name or "", text_of(node)[:60],
                               node.childCount])
        else:
            answer = {"error": command}
        print(json.dumps(answer), flush=True)


main()
