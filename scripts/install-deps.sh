#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config ccache python3 python3-stdnum clang libclang-rt-14-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libssl-dev locales
  # Golden pictures of the tests, read and written without Qt (host/testsupport)
  libpng-dev
  libpcre2-dev libre2-dev
  libxml2-dev libxml2-utils xsltproc libxmlsec1-dev libxmlsec1-openssl xmlsec1 python3-lxml python3-feedparser python3-xmlschema python3-zeep
  libcurl4-openssl-dev libcpp-httplib-dev
  # OAuth 2 oracle of the identification tests (authorisation addresses, token forms)
  python3-oauthlib
  # AES-GCM oracle of the saved connections' protected value
  python3-cryptography
  qtbase5-dev libqt5svg5-dev qt5-image-formats-plugins libqt5sql5-sqlite fonts-dejavu-core libgif-dev python3-pil xvfb python3-numpy libpoppler-qt5-dev
  rapidjson-dev nlohmann-json3-dev
  libyaml-cpp-dev python3-yaml python3-ruamel.yaml python3-croniter
  zbar-tools zxing-cpp-tools qrencode zint dmtx-utils python3-qrcode
  libqrencode-dev libzbar-dev libzxing-dev
  liblmdb-dev sqlite3 libsqlite3-dev
  postgresql-15 postgresql-contrib
  flex bison
  # Easter oracle of the calendar tests
  python3-dateutil
  # RTF-to-text oracle of the rich text tests
  unrtf
  # Spline oracle of the chart tests (natural cubic splines; python3-numpy is listed above)
  python3-scipy
  # The ODBC driver's manager and its peers: iODBC's headers and installer
  # library (libiodbc2-dev conflicts with unixodbc-dev, which must stay out),
  # iodbctest, and the SQLite ODBC driver (ANSI entry points only)
  libiodbc2-dev iodbc libsqliteodbc
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
# A locale that writes reals with ',' (the real-number texts of the XML-bound
# objects must not follow it); only C, C.utf8 and POSIX come by default.
if ! locale -a 2>/dev/null | grep -qi '^fr_FR\.utf-\?8$'; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  if [ -f /etc/locale.gen ] && grep -q '^# *fr_FR.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *fr_FR.UTF-8 UTF-8/fr_FR.UTF-8 UTF-8/' /etc/locale.gen
  elif ! grep -q '^fr_FR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'fr_FR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi
