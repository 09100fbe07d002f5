# Reads an HTML form with the standard parser and prints what a browser would
# send it: the form's method and action, then each input as type, name, value
# and maxlength, one per line. A tag that a generated form never holds is
# printed as "other" and its name, where it stands.
import sys
from html.parser import HTMLParser


FORM_TAGS = {"html", "form", "head", "title", "center", "h1", "h2", "hr", "p", "pre"}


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
        elif tag not in FORM_TAGS:
            self.lines.append("other %s" % tag)


reader = FormReader()
with open(sys.argv[1], "rb") as f:
    reader.feed(f.read().decode("utf-8"))
print("\n".join(reader.lines))
