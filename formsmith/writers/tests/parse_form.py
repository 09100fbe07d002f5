# Reads an HTML form with the standard parser and prints what a browser would
# send it: the form's method and action, then each input as type, name, value
# and maxlength, one per line.
import sys
from html.parser import HTMLParser


class FormReader(HTMLParser):
    def __init__(self):
        super().__init__()
        self.lines = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "form":
            self.lines.append("form %s %s" % (a.get("method"), a.get("action")))
        elif tag == "input":
            self.lines.append("input %s|%s|%s|%s" % (
                a.get("type"), a.get("name"), a.get("value"), a.get("maxlength")))


reader = FormReader()
with open(sys.argv[1], "rb") as f:
    reader.feed(f.read().decode("utf-8"))
print("\n".join(reader.lines))
