# What the package step says to a user who cannot install: one line that names what is missing, and status 1.
set -euo pipefail

here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"

fail() {
    echo "FAILED: $*"
    exit 1
}

# A copy of the step beside a list of packages that no machine has, and a folder of stand-in commands.
mkdir "$scratch/tools" "$scratch/bin"
cp "$here/../../tools/install-packages" "$scratch/tools/"
printf '%s\n' 'play fizzlark-absent-one fizzlark-absent-two' 'check fizzlark-absent-two' >"$scratch/tools/packages.txt"
for tool in bash dirname env dpkg-query grep; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done

# Runs the step as an ordinary user, with only the stand-ins on its path and no terminal.
as_user() {
    local user=()
    ((EUID != 0)) || user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${user[@]}" env -i PATH="$scratch/bin" bash "$scratch/tools/install-packages" play check </dev/null 2>&1
}

expect_refusal() {
    local said status=0
    said=$(as_user) || status=$?
    ((status == 1)) || fail "$1: status $status, saying: $said"
    [[ $said != *$'\n'* ]] || fail "$1: more than one line: $said"
    [[ $said == *"fizzlark-absent-one fizzlark-absent-two."* ]] || fail "$1: did not name each package once: $said"
    [[ $said == *"as root"* ]] || fail "$1: did not say what to do: $said"
}

expect_refusal "without sudo"

# A sudo that wants a password, which nobody can type here.
cat >"$scratch/bin/sudo" <<'SUDO'
#!/bin/bash
echo "sudo: a password is required" >&2
exit 1
SUDO
chmod 755 "$scratch/bin/sudo"
expect_refusal "with a sudo that asks for a password"

# A sudo that needs none hands each package to the installer once.
cat >"$scratch/bin/sudo" <<'SUDO'
#!/bin/bash
[[ $1 == -n ]] && exit 0
exec "$@"
SUDO
cat >"$scratch/bin/apt-get" <<'APT'
#!/bin/bash
echo "apt-get $*"
APT
chmod 755 "$scratch/bin/apt-get"
said=$(as_user) || fail "with a sudo that needs no password: $said"
[[ $said == *"install -y -qq --no-install-recommends fizzlark-absent-one fizzlark-absent-two" ]] ||
    fail "with a sudo that needs no password: $said"
echo "installing: passed"
