#!/usr/bin/env bash
# Serves the forms that Formsmith saves, with their database gateway, from a
# private nginx and fcgiwrap on a loopback port, as the user who runs it (no
# root, no system configuration touched). Without options it serves the
# bundled sample: forms saved by "./scripts/run.sh formsmith" into
# build/formsmith-sample/forms/, their descriptions in
# build/formsmith-sample/wizard.ini and the sample database registered in
# build/formsmith-sample/odbc.ini. Ctrl-C stops it.
#
#   formsmith-serve.sh [--port PORT] [--site DIR] [--wizard-dir DIR]
#                      [--gateway PROGRAM] [--state DIR] [--passwords FILE]
#
#   --port        loopback port (default 8080)
#   --site        the folder served at "/", where the forms and the private
#                 gateway copies of password forms lie
#   --wizard-dir  the folder of wizard.ini, passed to the gateway as
#                 VELQUIN_WIZARD_DIR
#   --gateway     the gateway program (default build/bin/Relay.exe)
#   --state       folder for the server's configuration, logs and socket
#   --passwords   nginx password file that protects the private gateway
#                 copies (default: one made in the state folder for the user
#                 "sample" with the password "sample")
#
# The gateway gets ODBCINI and ODBCSYSINI from this environment when they are
# set (the sample's odbc.ini otherwise).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sample="$here/build/formsmith-sample"
port=8080
site="$sample/forms"
wizard_dir="$sample"
gateway="$here/build/bin/Relay.exe"
state="$sample/server"
passwords=""
while [ "$#" -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --site) site="$2"; shift 2 ;;
    --wizard-dir) wizard_dir="$2"; shift 2 ;;
    --gateway) gateway="$2"; shift 2 ;;
    --state) state="$2"; shift 2 ;;
    --passwords) passwords="$2"; shift 2 ;;
    *) echo "formsmith-serve.sh: unknown option $1 (see the comment at its top)" >&2; exit 2 ;;
  esac
done
export ODBCINI="${ODBCINI:-$sample/odbc.ini}"

# nginx and fcgiwrap live in /usr/sbin, which a user's PATH may leave out.
PATH="$PATH:/usr/sbin:/sbin"
if ! command -v nginx >/dev/null || ! command -v fcgiwrap >/dev/null ||
   ! command -v openssl >/dev/null; then
  "$here/scripts/setup.sh" --serve
fi
if [ ! -x "$gateway" ]; then
  echo "formsmith-serve.sh: no gateway program $gateway (build it: ./scripts/setup.sh)" >&2
  exit 1
fi

mkdir -p "$site" "$state/temp"
if [ -z "$passwords" ]; then
  passwords="$state/forms.passwd"
  [ -f "$passwords" ] || printf 'sample:%s\n' "$(openssl passwd -6 sample)" > "$passwords"
fi
odbc_params="fastcgi_param ODBCINI $ODBCINI;"
[ -n "${ODBCSYSINI:-}" ] && odbc_params="$odbc_params fastcgi_param ODBCSYSINI $ODBCSYSINI;"

# One process, no workers: a private server needs no user of its own.
cat > "$state/nginx.conf" <<EOF
master_process off;
daemon off;
pid $state/nginx.pid;
error_log $state/error.log;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  charset utf-8;
  access_log $state/access.log;
  client_body_temp_path $state/temp/body;
  fastcgi_temp_path $state/temp/fastcgi;
  proxy_temp_path $state/temp/proxy;
  uwsgi_temp_path $state/temp/uwsgi;
  scgi_temp_path $state/temp/scgi;
  # Room for the gateway's own limit of 8 MiB, which it answers itself.
  client_max_body_size 9m;
  server {
    listen 127.0.0.1:$port;
    root $site;
    autoindex on;
    # The shared gateway, for every form without a password.
    location = /SCRIPTS/ODBC/Relay.exe {
      include /etc/nginx/fastcgi_params;
      fastcgi_param SCRIPT_FILENAME $gateway;
      fastcgi_param VELQUIN_WIZARD_DIR $wizard_dir;
      $odbc_params
      fastcgi_pass unix:$state/fcgiwrap.sock;
    }
    # A password form's private copy beside it, behind the password file.
    location ~ ^/SCRIPTS/ODBC/(\\\$[^/]+\.exe)\$ {
      auth_basic "Velquin forms";
      auth_basic_user_file $passwords;
      include /etc/nginx/fastcgi_params;
      fastcgi_param SCRIPT_FILENAME $site/\$1;
      fastcgi_param VELQUIN_WIZARD_DIR $wizard_dir;
      $odbc_params
      fastcgi_pass unix:$state/fcgiwrap.sock;
    }
    # The copies are run, never sent.
    location ~ \.exe\$ { return 404; }
  }
}
EOF

rm -f "$state/fcgiwrap.sock"
fcgiwrap -s "unix:$state/fcgiwrap.sock" &
fcgi=$!
nginx_pid=""
stop() {
  [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null
  kill "$fcgi" 2>/dev/null
  wait 2>/dev/null
}
trap 'stop; exit 0' INT TERM
trap stop EXIT
nginx -p "$state" -c "$state/nginx.conf" &
nginx_pid=$!
echo "Serving $site at http://127.0.0.1:$port/ (descriptions in $wizard_dir/wizard.ini)."
echo "Save a form there from Formsmith and open http://127.0.0.1:$port/NAME.htm; Ctrl-C stops."
wait "$nginx_pid"
