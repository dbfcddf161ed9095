#!/usr/bin/env bash
# make-pot.sh <source folder> <output .pot>: the translation template. Every text of src/ marked for translation
# is extracted with xgettext: the texts handed to I18N::translate (its comment is the gettext context),
# translateNoComment and translateWithContext, and the texts kept in constants, marked where they are defined with
# I18N::marked (text, comment) and I18N::markedNoComment (text).
set -euo pipefail
source_dir=$(cd "$1" && pwd)
out=$2
mkdir -p "$(dirname "$out")"
cd "$source_dir"
find src \( -name '*.cpp' -o -name '*.h' \) -type f | LC_ALL=C sort |
    xgettext --from-code=UTF-8 --language=C++ --files-from=- \
        --keyword= --keyword=translate:1,2c --keyword=translateNoComment:1 --keyword=translateWithContext:1,2c \
        --keyword=marked:1,2c --keyword=markedNoComment:1 \
        --package-name=Fornalia --sort-by-file --no-wrap -o "$out"
echo "$out: $(grep -c '^msgid ' "$out") texts"
