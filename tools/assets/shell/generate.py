"""The app shell's assets: the home screen and practice chooser images, the
whole button family, the fonts and the settings seed."""

from common import Output
from shell import buttons, classroom, fonts, titles


def main() -> None:
    out = Output("shell")
    buttons.write(out)
    titles.write(out)
    classroom.write(out)
    fonts.write(out)
    # Seeded into the documents folder on the first run; nothing reads it back.
    out.write_text("setting.json", '{"sound": true}\n')
    out.finish()


if __name__ == "__main__":
    main()
