#!/usr/bin/env bash
# tests/checks/windows_package.sh ZIP: unpacks the Windows package as a user would and checks what it holds:
# the readme, every reference page that the headers name, and a module-definition file that lists exactly the
# functions that Quarvel.dll exports. Then builds a C program against the unpacked tree alone, with MinGW-w64
# and for the MSVC target with clang and lld-link, and runs each under Wine with the DLLs of bin/ beside it.
# The MSVC build links once with the zip's import library and once with one in Microsoft's own format, which
# llvm-dlltool makes from the .def as Microsoft's lib tool would by the readme's command.
set -euo pipefail

zip=$(realpath "$1")
root=$(realpath "$(dirname "$0")/../..")
consumer=$root/tests/package/consumer.c
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "The Windows package: $*" >&2
  exit 1
}

unzip -q "$zip" -d "$work/unpacked"
tops=("$work"/unpacked/*)
((${#tops[@]} == 1)) && [[ -d ${tops[0]} ]] || fail "the zip does not hold one folder"
package=${tops[0]}

[[ -s $package/README.txt ]] || fail "no README.txt"
"$root/tests/checks/reference_pages.sh" "$package" || fail "a reference page is missing"

def=$package/lib/Quarvel.def
[[ $(head -n 1 "$def") == "LIBRARY Quarvel.dll"* ]] || fail "lib/Quarvel.def does not name Quarvel.dll"
listed=$(sed -nE 's/^[[:space:]]+([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*$/\1/p' "$def" | sort)
exported=$(x86_64-w64-mingw32-objdump -p "$package/bin/Quarvel.dll" |
  sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p' | sort)
[[ -n $exported ]] || fail "Quarvel.dll exports nothing"
diff <(echo "$listed") <(echo "$exported") >&2 || fail "lib/Quarvel.def differs from what Quarvel.dll exports"

# run <program>: in a folder with the DLLs of bin/, as the readme asks.
run() {
  local folder
  folder=$(dirname "$1")
  cp "$package"/bin/*.dll "$folder"
  local status=0
  "$root/scripts/wine" "$1" || status=$?
  ((status == 0)) || fail "$(basename "$folder"): exit code $status"
}

mkdir "$work/mingw" "$work/msvc" "$work/msvc-def"
x86_64-w64-mingw32-gcc-posix -std=c99 -Wall -Werror "$consumer" -I"$package/include" -L"$package/lib" -lQuarvel \
  -o "$work/mingw/consumer.exe"
run "$work/mingw/consumer.exe"

clang --target=x86_64-pc-windows-msvc -ffreestanding -DFREESTANDING -Wall -Werror -I"$package/include" \
  -c "$consumer" -o "$work/consumer.obj"
# The one function of the system that the program calls, without Microsoft's libraries.
printf 'LIBRARY kernel32.dll\nEXPORTS\n  ExitProcess\n' >"$work/kernel32.def"
llvm-dlltool -m i386:x86-64 -d "$work/kernel32.def" -l "$work/kernel32.lib"
llvm-dlltool -m i386:x86-64 -d "$def" -l "$work/Quarvel.lib"
for build in msvc:"$package/lib/Quarvel.lib" msvc-def:"$work/Quarvel.lib"; do
  lld-link -nologo -nodefaultlib -entry:Start -subsystem:console "-out:$work/${build%%:*}/consumer.exe" \
    "$work/consumer.obj" "${build#*:}" "$work/kernel32.lib"
  run "$work/${build%%:*}/consumer.exe"
done
echo "The Windows package holds its readme, reference pages and exports, and links with MinGW-w64 and lld-link"
