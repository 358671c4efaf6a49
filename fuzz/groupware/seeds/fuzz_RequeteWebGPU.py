"""Seeds of fuzz_RequeteWebGPU: a selector byte (modulo 6: 0 the Forwarded
header, 1 the X-Forwarded-* headers cut at the byte 1 into For, Proto, Host,
Port and SERVER_PORT, 2 a provider line, 3 a rights line, 4 an LDAP address,
5 a database-server address), then the text: 8-bit for the headers,
UTF-16 little-endian for the others. The cases are those of the unit
tests."""


def _entete(selecteur, texte):
    return bytes([selecteur]) + texte.encode("latin-1")


def _ligne(selecteur, texte):
    return bytes([selecteur]) + texte.encode("utf-16-le")


def seeds():
    s = {
        "forwarded_exemple": _entete(0, "proto=https;host=srv1"),
        "forwarded_complet": _entete(0, "proto=http; host = a ;port=81"),
        "forwarded_derniere_gagne": _entete(0, "host=a;host=b;proto=https;proto=http"),
        "forwarded_sans_egal": _entete(0, "host;host=a=b;;=x; proto =https "),
        "forwarded_virgules": _entete(0, "for=1.1.1.1, for=2.2.2.2;host=h,host=k"),
        "forwarded_saut_de_ligne": _entete(0, "host=evil\r\nSet-Cookie: x"),
        "forwarded_ports": _entete(0, "port=0;port=-5;port=abc;port=70000"),
        "xforwarded_tous": _entete(1, "10.0.0.2\x01https\x01b\x018443\x0180"),
        "xforwarded_majuscules": _entete(1, "\x01HTTPS\x01\x01\x018080"),
        "xforwarded_hote_espace": _entete(1, "1.1.1.1, 2.2.2.2\x01http\x01a b\x0199999999999999999999\x01443"),
        "fournisseur_complet": _ligne(2, "11\t1\tGoogle\thttps://accounts.example/auth\tcid-g"),
        "fournisseur_court": _ligne(2, "13\t3\tMaison"),
        "fournisseur_vide": _ligne(2, ""),
        "droit_ordinaire": _ligne(3, "FEN_Main.BTN_OK\t3"),
        "droit_sans_tab": _ligne(3, "BTN_OK"),
        "droit_nom_vide": _ligne(3, "\t5"),
        "droit_suite": _ligne(3, "SAI_Nom\t12abc\tsuite"),
        "droit_negatif": _ligne(3, "FEN_Main.BTN_Fin\t-2"),
        "ldap_complet": _ligne(4, "ldap://srv/636/3/base"),
        "ldap_majuscules_court": _ligne(4, "LDAP://srv"),
        "ldap_hors_bornes": _ligne(4, "ldap://srv/99999/0/dc=exemple,dc=fr/suite"),
        "ldap_autre_schema": _ligne(4, "ldaps://srv/636"),
        "serveur_complet": _ligne(5, "CS://admin:secret@db.exemple:4900/Compta/donnees"),
        "serveur_sans_port": _ligne(5, "CS://db/Base"),
        "serveur_port_invalide": _ligne(5, "CS://db:99999999/Base"),
        "serveur_sans_schema": _ligne(5, "db:4900/Base"),
    }
    return s
