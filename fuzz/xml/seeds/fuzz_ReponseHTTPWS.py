"""Seeds of fuzz_ReponseHTTPWS: a byte (bit 0: rpc over SOAP 1.2, bit 1:
WS-Addressing, bit 2: status 0), the status (2 bytes, little-endian), the
content type and the header block (a length byte each), then the body."""
import struct

E11 = b'<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"'
E12 = b'<e:Envelope xmlns:e="http://www.w3.org/2003/05/soap-envelope"'


def reponse(options, statut, type_contenu, entetes, corps):
    return (bytes([options]) + struct.pack("<H", statut) + bytes([len(type_contenu)]) + type_contenu +
            bytes([len(entetes)]) + entetes + corps)


def seeds():
    ok11 = E11 + b'><e:Body><R xmlns="urn:m"><a>1</a></R></e:Body></e:Envelope>'
    ok12 = E12 + b'><e:Body><m:OpResponse xmlns:m="urn:m"><x>\xe9</x></m:OpResponse></e:Body></e:Envelope>'
    faute11 = (E11 + b'><e:Body><e:Fault><faultcode>e:Client</faultcode><faultstring>non</faultstring>'
               b'<faultactor>a</faultactor><detail>d</detail></e:Fault></e:Body></e:Envelope>')
    faute12 = (E12 + b'><e:Body><e:Fault><e:Code><e:Value>e:Sender</e:Value><e:Subcode><e:Value>q</e:Value>'
               b'</e:Subcode></e:Code><e:Reason><e:Text>r</e:Text></e:Reason><e:Node>n</e:Node><e:Role>o</e:Role>'
               b'<e:Detail><z/><y>t</y></e:Detail></e:Fault></e:Body></e:Envelope>')
    entetes = b"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n"
    return {
        "ok11": reponse(0, 200, b"text/xml; charset=utf-8", entetes, ok11),
        "ok12_latin1": reponse(1, 200, b'application/soap+xml; charset="ISO-8859-1"; action="urn:m"', b"", ok12),
        "fault11": reponse(0, 500, b"text/xml", b"", faute11),
        "fault12": reponse(1, 500, b"application/soap+xml", b"", faute12),
        "html404": reponse(0, 404, b"text/html", b"HTTP/1.1 404 Not Found\r\n\r\n", b"<html>introuvable</html>"),
        "no_body": reponse(0, 503, b"text/plain", b"HTTP/1.1 503 Busy\r\nRetry-After: 1\r\n\r\n", b""),
        "status0": reponse(4, 0, b"text/html", b"", b"<html/>"),
        "multipart": reponse(0, 200, b"multipart/related; boundary=x", b"", b"--x\r\n\r\n--x--"),
        # An MTOM answer: the SOAP answer as root part, one attachment.
        "mtom": reponse(0, 200, b'multipart/related; type="application/xop+xml"; boundary="b"; start="<r>"', b"",
                        b"--b\r\nContent-ID: <r>\r\n\r\n" + ok11 + b"\r\n--b\r\nContent-ID: <p1>\r\n\r\n\x00\x01"
                        b"\r\n--b--\r\n"),
        "dtd": reponse(2, 200, b"text/xml", b"",
                       b'<!DOCTYPE e:Envelope [<!ENTITY x "y">]>' + E11 + b'><e:Body>&x;</e:Body></e:Envelope>'),
        "unknown_charset": reponse(0, 200, b"text/xml; charset=nope", b"", ok11),
    }
