#!/usr/bin/env bash
# Refreshes the catalogues in translations/ from the program's sources with
# lupdate (Debian's qt6-l10n-tools):
#   scripts/update-translations.sh           new texts become unfinished entries,
#                                            texts no longer in the code are dropped
#   scripts/update-translations.sh --same    also finishes every unfinished entry
#                                            with its source text (for texts already
#                                            in the catalogue's language)
#   scripts/update-translations.sh --check   changes nothing; lists what the
#                                            catalogues lack and fails if anything
# Texts are marked with tr(), QCoreApplication::translate("vantreel", ...),
# QT_TRANSLATE_NOOP("vantreel", ...) and, in the Qt-free folders,
# VANTREEL_TEXT(...) (common/UserText.h).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
folders=(app platform web common xml feed calendar script)
mode=${1:-}

# update CATALOGUE [LUPDATE_OPTION...]
update() {
    local catalogue=$1
    shift
    # No locations: the catalogue changes only when a text does, and merges stay easy.
    (cd "$root" && "$lupdate" -silent -locations none -extensions cpp,h -I . \
        -tr-function-alias QT_TR_NOOP+=VANTREEL_TEXT "$@" "${folders[@]}" -ts "$catalogue") \
        2> >(grep -v -e "lacks Q_OBJECT macro" -e "unknown namespace/class ::std$" >&2)
}

status=0
for catalogue in "$root"/translations/vantreel_*.ts; do
    case $mode in
    --check)
        copy=$(mktemp --suffix=.ts)
        trap 'rm -f "$copy"' EXIT
        cp "$catalogue" "$copy"
        update "$copy"
        python3 "$root/scripts/catalogue-gaps.py" "$copy" "$(basename "$catalogue")" || status=1
        ;;
    --same)
        update "$catalogue" -no-obsolete
        python3 "$root/scripts/catalogue-gaps.py" --same "$catalogue"
        ;;
    '')
        update "$catalogue" -no-obsolete
        python3 "$root/scripts/catalogue-gaps.py" "$catalogue" "$(basename "$catalogue")" || true
        ;;
    *)
        echo "usage: $0 [--same|--check]" >&2
        exit 2
        ;;
    esac
done
exit $status
