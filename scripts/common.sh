# Shared by play.sh and test.sh: installs the Debian packages the project needs.
# As root it runs apt-get itself; otherwise it prints the exact line to run and stops.
ensure_packages() {
    local root missing=()
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done < "$root/scripts/packages.txt"
    [[ ${#missing[@]} -eq 0 ]] && return 0
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Some Debian packages are missing. Run this line, then try again:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}
