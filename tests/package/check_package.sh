#!/bin/sh
# The Debian package and "make install" as a user meets them: lintian finds no
# error in the package; unpacked into a scratch root, both programs run from
# there, zelpo in a folder of the user's; make install puts exactly its files
# under DESTDIR and PREFIX, and make uninstall takes exactly those out again.
#   tests/package/check_package.sh BUILD_DIR PACKAGE.deb
set -eu
build=$1 package=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "check_package.sh: $*" >&2
  failures=$((failures + 1))
}

lintian --fail-on error "$package" || fail "lintian finds errors in $package"

depends=$(dpkg-deb --field "$package" Depends)
for library in libncursesw6 libtinfo6 libcups2 libstdc++6; do
  case ", $depends" in
    *", $library "* | *", $library,"*) ;;
    *) fail "Depends lacks $library: $depends" ;;
  esac
done

root=$scratch/root
dpkg -x "$package" "$root"
version=$("$root/usr/bin/zelpo" --version) || fail "the unpacked zelpo --version failed"
[ "$version" = "zelpo 2.8" ] || fail "the unpacked zelpo says \"$version\""
"$root/usr/bin/COPYZLP" --version | grep -q "^COPYZLP" || fail "the unpacked COPYZLP --version failed"
# A folder of the user's, with its own settings: the program is not tied to
# the folder it was installed in.
mkdir "$scratch/lists"
printf '" 49"," 6",""," 1","",""\r\n' >"$scratch/lists/zlp.dat"
(cd "$scratch/lists" && "$root/usr/bin/zelpo" make --cover 2:2 --hot 1-8 --seconds 1 >/dev/null 2>&1) ||
  fail "the unpacked zelpo make failed in a folder of its own"
sets=$(cd "$scratch/lists" && "$root/usr/bin/zelpo" export --csv | wc -l)
[ "$sets" -gt 0 ] || fail "the unpacked zelpo made no list in a folder of its own"

# make install and make uninstall, beside a file of someone else's: exactly
# their own files put in and taken out, and nothing outside DESTDIR and
# PREFIX made or removed, whatever blanks and quotes those hold.
everything_but() {
  find "$scratch" "$here" -maxdepth 4 ! -path "$here/build*" | awk -v inside="$1" 'index($0, inside) != 1' | sort
}
check_install() {
  destdir=$1 prefix=$2
  mkdir -p "$destdir$prefix/bin"
  echo other >"$destdir$prefix/bin/other"
  outside=$(everything_but "$destdir")
  make --no-print-directory -C "$here" install BUILD="$build" DESTDIR="$destdir" PREFIX="$prefix" >/dev/null ||
    fail "make install failed in $destdir$prefix"
  installed=$(cd "$destdir$prefix" && find . ! -type d | sort | tr '\n' ' ')
  expected="./bin/COPYZLP ./bin/other ./bin/zelpo ./lib/zelpo/COPYZLP ./lib/zelpo/COPYZLP.1 ./lib/zelpo/README \
./lib/zelpo/zelpo ./lib/zelpo/zelpo.1 ./lib/zelpo/zlp.dat ./share/bash-completion/completions/zelpo \
./share/doc/zelpo/README ./share/man/man1/COPYZLP.1 ./share/man/man1/zelpo.1 "
  [ "$installed" = "$expected" ] || fail "make install put in $destdir$prefix: $installed"
  # COPYZLP takes the folder it runs from, its link followed, for its master disk.
  [ "$(readlink -f "$destdir$prefix/bin/COPYZLP")" = "$destdir$prefix/lib/zelpo/COPYZLP" ] ||
    fail "the installed COPYZLP is not in its master disk"
  [ "$("$destdir$prefix/bin/zelpo" --version)" = "zelpo 2.8" ] || fail "the installed zelpo does not run"
  make --no-print-directory -C "$here" uninstall BUILD="$build" DESTDIR="$destdir" PREFIX="$prefix" >/dev/null ||
    fail "make uninstall failed in $destdir$prefix"
  left=$(cd "$destdir$prefix" && find . ! -type d | tr '\n' ' ')
  [ "$left" = "./bin/other " ] || fail "make uninstall left in $destdir$prefix: $left"
  [ ! -e "$destdir$prefix/lib/zelpo" ] || fail "make uninstall left the folder lib/zelpo"
  [ "$(everything_but "$destdir")" = "$outside" ] ||
    fail "make install and uninstall in $destdir$prefix changed what is outside it"
}
check_install "$scratch/dest" /opt/zelpo-test
# The first word of a path cut at its blank names an empty folder, which an
# unquoted rmdir would take.
mkdir -p "$scratch/odd/mine"
check_install "$scratch/odd/mine x/it's" "/opt/zelpo test's"

[ "$failures" = 0 ] || exit 1
echo "The package and make install: all good"
