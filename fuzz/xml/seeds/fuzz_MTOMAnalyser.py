"""Seeds of fuzz_MTOMAnalyser: multipart/related answers as an MTOM service
sends them (root part with an xop:Include, binary parts), with the header
block given (before a zero byte) or left to the target's fixed one, and a
few malformed bodies."""

XOP = b"http://www.w3.org/2004/08/xop/include"


def corps(boundary, parties, fermeture=True):
    r = b""
    for entetes, contenu in parties:
        r += b"--" + boundary + b"\r\n" + entetes + b"\r\n\r\n" + contenu + b"\r\n"
    if fermeture:
        r += b"--" + boundary + b"--\r\n"
    return r


def seeds():
    racine = (b'<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"><e:Body><r:R xmlns:r="urn:m">'
              b'<r:d><xop:Include xmlns:xop="' + XOP + b'" href="cid:p1@x"/></r:d>'
              b'<r:d><xop:Include xmlns:xop="' + XOP + b'" href="inconnu"/></r:d></r:R></e:Body></e:Envelope>')
    binaire = bytes(range(256))
    entetes = (b'HTTP/1.1 200 OK\r\nContent-Type: multipart/related; type="application/xop+xml"; '
               b'start="<root@x>"; start-info="text/xml"; boundary="uuid:1"\r\n\r\n')
    complet = corps(b"uuid:1", [(b"Content-Type: application/xop+xml\r\nContent-ID: <root@x>", racine),
                                (b"Content-Type: application/octet-stream\r\nContent-ID: <P1@X>", binaire)])
    return {
        "reponse_complete": entetes + b"\x00" + complet,
        "entetes_fixes": corps(b"b", [(b"Content-ID: <r>", racine), (b"content-id:<p1@x>", b"abc")]),
        "sans_fermeture": corps(b"b", [(b"Content-ID: <r>", racine)], fermeture=False),
        "partie_sans_ligne_vide": b"--b\r\nContent-ID: <r>\r\n--b--",
        "sans_type_xop": b'Content-Type: multipart/related; boundary="b"; start="r"\x00' + corps(b"b", [(b"Content-ID: <r>", b"<a/>")]),
        "boundary_sans_guillemet": b'Content-Type: multipart/related; type="application/xop+xml"; boundary="b; start="r\x00--b',
        "vide": b"",
    }
