# Reads a settings file with the standard INI reader and prints every section
# with its keys in file order, key names kept as written.
import configparser
import sys

ini = configparser.RawConfigParser(interpolation=None, strict=True)
ini.optionxform = str
ini.read(sys.argv[1], encoding="utf-8")
for section in ini.sections():
    print("[%s]" % section)
    for key, value in ini.items(section):
        print("%s=%s" % (key, value))
