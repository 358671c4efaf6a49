"""Seeds of fuzz_ChaineConnexionODBC: a selector byte (bit 0: 16-bit units,
else one byte a character), then a connection string as users write them:
keys inside values and other keys, empty and repeated keys, values with "="
and ";", braces, spaces, accented text."""


def _un_octet(t):
    return b"\x00" + t.encode("latin-1")


def _large(t):
    return b"\x01" + t.encode("utf-16-le")


def seeds():
    chaines = {
        "rep": "REP=/data",
        "driver-rep": "DRIVER=KV250;REP=/data/villes",
        "dsn-spaces": "dsn = Ventes ; uid=Marc",
        "key-in-key": "XUID=b;UID=a",
        "key-in-value": "PWD=aREP=/etc;DSN=s",
        "pwdxx-not-pwd": "PWDXX=abc",
        "empty-dsn": "DSN=",
        "repeated": "A=1;B=2;A=3;REP=/x;REP=/y",
        "equals-in-value": "PWD=a=b;REP=/d",
        "braces": "DRIVER={KV250};REP={/d;x}",
        "server": "Server Name=srv;Server Port=4900;Database=compta;UID=admin;PWD=secret",
        "both-passwords": "REP=/d;PWD=pw;PWDXX=zzzz",
        "empty-pwd": "REP=/d;PWD=",
        "options": "REP=/d;IntegrityCheck=1;Encryption=RC5;ANA=/d/a.wdd",
        "semicolons": ";;;REP=/d;;;",
    }
    r = {k: _un_octet(v) for k, v in chaines.items()}
    r["wide-accents"] = _large("DSN=Ventes;UID=Zo\u00e9;PWD=s\u00e9cret \u20ac;REP=/donn\u00e9es")
    return r
