# What the package step says to a user who cannot install: one line that says why and gives the command, and status 1.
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
cat >"$scratch/bin/apt-get" <<'APT'
#!/bin/bash
echo "apt-get $*"
APT
chmod 755 "$scratch/bin/apt-get"

# Runs the step as an ordinary user, with only the stand-ins on its path: with no terminal, or at one.
as_user() {
    local user=() step=(env -i PATH="$scratch/bin" bash "$scratch/tools/install-packages" play check)
    ((EUID != 0)) || user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if [[ ${1-} == at-a-terminal ]]; then
        "${user[@]}" script --quiet --return --command "${step[*]@Q}" /dev/null </dev/null 2>&1 | tr -d '\r'
    else
        "${user[@]}" "${step[@]}" </dev/null 2>&1
    fi
}

expect_refusal() {
    local case=$1 reason=$2 said status=0
    said=$(as_user "${3-}") || status=$?
    # At a terminal, sudo may ask before it refuses.
    said=$(grep -v '^\[sudo\] password' <<<"$said" || true)
    ((status == 1)) || fail "$case: status $status, saying: $said"
    [[ $said != *$'\n'* ]] || fail "$case: more than one line: $said"
    [[ $said == *"$reason"* ]] || fail "$case: did not say why: $said"
    [[ $said == *"as root: apt-get install --no-install-recommends fizzlark-absent-one fizzlark-absent-two" &&
        $said != *absent-two*absent-two* ]] || fail "$case: did not give the command, naming each package once: $said"
}

expect_install() {
    local case=$1 said
    said=$(as_user "${2-}") || fail "$case: $said"
    [[ $said == *"install -y -qq --no-install-recommends fizzlark-absent-one fizzlark-absent-two" ]] || fail "$case: $said"
}

expect_refusal "without sudo" "there is no sudo"

# A stand-in for sudo, as it treats a user whom it trusts, who must type a password, who may run other commands than
# apt-get, or whom it does not know at all. It notes each time that it asks for a password, where the user may write.
cat >"$scratch/bin/sudo" <<'SUDO'
#!/bin/bash
user=$(<"${0%/*}/user")
quiet=false list=false verify=false
while [[ $1 == -* ]]; do
    case $1 in
        -n) quiet=true ;;
        -l) list=true ;;
        -v) verify=true ;;
    esac
    shift
done
if [[ $user != trusted ]]; then
    $quiet && $verify && [[ $user == stranger ]] && { echo "Sorry, user nobody may not run sudo on here." >&2; exit 1; }
    $quiet && { echo "sudo: a password is required" >&2; exit 1; }
    echo asked >>"${0%/*}/../notes/asked"
    echo "[sudo] password for nobody: " >&2
    [[ $user == stranger ]] && { echo "Sorry, user nobody may not run sudo on here." >&2; exit 1; }
    [[ $user == limited && $* == *apt-get* ]] && exit 1
fi
$verify && exit 0
$list && { echo "/usr/bin/$*"; exit 0; }
exec "$@"
SUDO
chmod 755 "$scratch/bin/sudo"
mkdir -m 777 "$scratch/notes"
as() {
    echo "$1" >"$scratch/bin/user"
    rm -f "$scratch/notes/asked"
}
asked() {
    [[ -e $scratch/notes/asked ]]
}

as trusted
expect_install "with a sudo that needs no password"
expect_install "with a sudo that needs no password, at a terminal" at-a-terminal
! asked || fail "a sudo that needs no password was asked for one"

as typist
expect_refusal "with a sudo that asks for a password, which nobody can type here" "sudo needs a terminal to ask"
expect_install "with a sudo that asks for a password, at a terminal" at-a-terminal
asked || fail "a sudo that needs a password did not ask for it"

as limited
expect_refusal "with a sudo that may not run apt-get, at a terminal" "sudo did not let you" at-a-terminal

as stranger
expect_refusal "with a sudo that does not know the user" "sudo does not let you"
expect_refusal "with a sudo that does not know the user, at a terminal" "sudo does not let you" at-a-terminal
! asked || fail "a sudo that does not know the user asked for a password"
echo "installing: passed"
