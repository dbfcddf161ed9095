#!/usr/bin/env python3
"""check-pot.py <source folder>: makes the translation template (tools/pot/make-pot.sh) into a temporary folder
and checks that it holds texts the game shows from constants, each under the context it is translated with."""
import os
import re
import subprocess
import sys
import tempfile

# (context or None, text): texts kept in constants and translated where they are shown.
EXPECTED = [
    ("floating warning texts showing when player taps on an empty bed in garden.", "The bed is empty."),
    ("Floating texts showing when harvesting a topping that has already reached amount limit.",
     "Maximum amount limit is reached."),
    ("text appears when player wants to buy something, but there's not enough Zuzuz Gems.",
     "Not enough Zuzuz Gems."),
    ("Level counter, the level is abbreviated. %d1 is the level number", "Lv.%d1"),
    (None, "Loading data error, please try again."),
    (None, "No data loaded, please try again"),
    ("Tip", "The perfect topping amount for pizzas is 18!"),
    ("Dialog button label", "You're Welcome!"),
    ("Random Shop Name", "Master Ovenist"),
    ("Random Shop Kind Name", "Pizzeria"),
    # and one passed to translate directly, as before
    ("Title of the message shown at start-up when the save could not be read", "Saved progress"),
]


def unquote(text):
    return re.sub(r'\\(.)', lambda m: {'n': '\n', 't': '\t'}.get(m.group(1), m.group(1)), text)


def entries(pot):
    found = set()
    context = None
    for line in pot.splitlines():
        if line.startswith('msgctxt "'):
            context = unquote(line[len('msgctxt "'):-1])
        elif line.startswith('msgid "'):
            found.add((context, unquote(line[len('msgid "'):-1])))
            context = None
    return found


def main():
    source = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        pot_path = os.path.join(work, "fornalia.pot")
        subprocess.run([os.path.join(source, "tools", "pot", "make-pot.sh"), source, pot_path], check=True)
        with open(pot_path, encoding="utf-8") as pot:
            found = entries(pot.read())
    missing = [entry for entry in EXPECTED if entry not in found]
    for context, text in missing:
        print("check-pot: not in the template: %r (context %r)" % (text, context))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
