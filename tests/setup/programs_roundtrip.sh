#!/usr/bin/env bash
# Setup and Uninstall as the programs a user runs, on a temporary home: a
# silent installation with registry, INI, file type and environment entries,
# a file the user adds to the installed folder, then the uninstaller the
# uninstall entry names. The home must end as it began, apart from the user's
# file (which is reported) and the folders that hold it. Run as root, both
# programs run as "nobody" (root would install for the whole system).
set -euo pipefail
setup=$1 uninstall=$2 mkpackage=$3 language=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$work/data" "$work/files" "$work/tmp" "$work/home/.config" "$work/home/.local/share"
chmod 1777 "$work/tmp"
mkdir -m 700 "$work/run"
[ "$(id -u)" != 0 ] || chown 65534:65534 "$work/run"
printf 'umask 022\n' > "$work/home/.profile"
printf '[Setup]\r\nAppName=Round Trip\r\nAppVersion=1.0\r\nInstallationPath=<ProgramFiles>\\Round Trip\r\n'\
'UpgradeMode=1\r\nUninstall=1\r\nShowAddRemove=1\r\nSilentInstall=1\r\nProgramGroup=<AppName>\r\n'\
'[Files]\r\n0=<InstallDir>\\tool?0?Overwrite?Yes\r\n1=<InstallDir>\\Uninstall.exe?0?Overwrite?Yes\r\n'\
'[Shortcuts]\r\n0=<ProgramGroup>\\Tool.lnk*?<InstallDir>\\tool*?Tool*?*?*?*?0*?Normal\r\n'\
'[Registry]\r\n0=HKEY_CURRENT_USER\\Software\\Round Trip*?Dir*?REG_SZ*?<InstallDir>*?No*?Yes\r\n'\
'[INI]\r\n0=<InstallDir>\\tool.ini*?Main*?Dir*?<InstallDir>*?No*?Yes\r\n'\
'1=<UserProfile>\\.config\\tool.ini*?Main*?Dir*?<InstallDir>*?No*?Yes\r\n'\
'[Extensions]\r\n0=rtrip*?<InstallDir>\\tool*?Round trip file*?*?0\r\n'\
'[Environments]\r\n0=ROUND_TRIP*?<InstallDir>*?Overwrite*?Yes\r\n' > "$work/data/kusetup.ini"
cp "$language" "$work/data/Englishku.lng"
# A 1x1 picture for both wizard pictures.
printf 'BM:\0\0\0\0\0\0\0006\0\0\0(\0\0\0\1\0\0\0\1\0\0\0\1\0\30\0\0\0\0\0\4\0\0\0\23\13\0\0\23\13\0\0\0\0\0\0\0\0\0\0\377\377\377\0' \
    > "$work/data/kuwizard.bmp"
cp "$work/data/kuwizard.bmp" "$work/data/kuheader.bmp"
printf '#!/bin/sh\necho tool\n' > "$work/files/tool"
chmod 755 "$work/files/tool"
cp "$uninstall" "$work/files/Uninstall.exe"
"$mkpackage" -s "$setup" -d "$work/data" -o "$work/package" -- "$work/files/tool" "$work/files/Uninstall.exe" > /dev/null
chmod 755 "$work/package"
chmod -R a+rwX "$work/home"

home="$work/home"
as_user() {
    local run=(env -i PATH=/usr/bin:/bin HOME="$home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/run" "$@")
    if [ "$(id -u)" = 0 ]; then setpriv --reuid=65534 --regid=65534 --clear-groups "${run[@]}"; else "${run[@]}"; fi
}
state() { (cd "$home" && find . -printf '%p %y %m\n' | sort && find . -type f -exec md5sum {} + | sort -k2); }

state > "$work/before"
as_user "$work/package" /S 2> "$work/setup.err" || { cat "$work/setup.err"; exit 1; }
installed="$home/.local/opt/Round Trip"
test -x "$installed/Uninstall.exe"
grep -q "^Dir=$installed" "$home/.config/tool.ini"
grep -q "ROUND_TRIP=" "$home/.profile"
command=$(sed -n 's/^UninstallString=sz://p' "$home/.local/share/setup-registry/HKEY_LOCAL_MACHINE.reg")
test "$command" = "$installed/Uninstall.exe"
printf 'mine\n' > "$installed/notes.txt"

as_user "$command" /S 2> "$work/uninstall.err" && status=0 || status=$?
test "$status" = 2 || { echo "Uninstall ended with $status"; cat "$work/uninstall.err"; exit 1; }
grep -q "$installed/notes.txt" "$work/uninstall.err" || { echo "the user's file is not reported"; cat "$work/uninstall.err"; exit 1; }
state > "$work/after"
# Only the user's file and the folders that hold it stay.
diff <(grep -v '^./.local/opt' "$work/before") <(grep -v -e '^./.local/opt' -e '\./\.local/opt' "$work/after")
test "$(cat "$installed/notes.txt")" = mine
test "$(ls -A "$installed")" = notes.txt
echo "the home is as it was, apart from $installed/notes.txt"
