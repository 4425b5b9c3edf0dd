#!/bin/sh
# Builds the Debian package of a finished build: the files "make install"
# puts under /usr, the manual pages and changelog compressed, the copyright
# beside the README, and Depends worked out from the libraries the two
# programs are linked with.
#   scripts/make_deb.sh BUILD_DIR VERSION OUTPUT.deb
set -eu
build=$1 version=$2 output=$3
umask 022
here=$(cd "$(dirname "$0")/.." && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# Laid out as a Debian source tree would lay it out, for dpkg-shlibdeps.
root=$stage/debian/zelpo

make --no-print-directory -C "$here" install BUILD="$build" DESTDIR="$root" PREFIX=/usr >/dev/null
gzip -9n "$root"/usr/share/man/man1/*.1
install -m 0644 "$here/packaging/copyright" "$root/usr/share/doc/zelpo/copyright"
gzip -9n -c "$here/packaging/changelog" >"$root/usr/share/doc/zelpo/changelog.Debian.gz"

# dpkg-shlibdeps reads the package's name from a debian/control of its own,
# and knows the package's root by its DEBIAN folder.
mkdir "$root/DEBIAN"
printf 'Source: zelpo\n\nPackage: zelpo\nArchitecture: any\n' >"$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O -edebian/zelpo/usr/lib/zelpo/zelpo -edebian/zelpo/usr/lib/zelpo/COPYZLP |
  sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make_deb.sh: no Depends found for the programs" >&2; exit 1; }

(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
size=$(du -sk --exclude=DEBIAN "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$(dpkg --print-architecture)/" \
  -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" "$here/packaging/control" >"$root/DEBIAN/control"

mkdir -p "$(dirname "$output")"
dpkg-deb --root-owner-group -Zxz --build "$root" "$output.new" >/dev/null
mv "$output.new" "$output"
echo "$output"
