"""Seeds of fuzz_ReponseSOAP: a byte choosing the description (bit 0: rpc
over SOAP 1.2) and WS-Addressing (bit 1), then the answer's XML."""

E11 = b'<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"'
E12 = b'<e:Envelope xmlns:e="http://www.w3.org/2003/05/soap-envelope"'


def seeds():
    return {
        "doclit": b"\x00" + E11 + b'><e:Header><h>x</h></e:Header><e:Body><R xmlns="urn:m"><a>1</a><b>x</b>'
                  b'<b>y</b></R></e:Body></e:Envelope>',
        "doclit_structure": b"\x00" + E11 + b'><e:Header><h>x</h></e:Header><e:Body><R xmlns="urn:m"><a>1</a>'
                            b'<b>x</b><b>y</b><c><d>4</d><e>u</e><e>v</e></c></R></e:Body></e:Envelope>',
        "rpc12": b"\x01" + E12 + b'><e:Body><m:OpResponse xmlns:m="urn:m"><x>a</x><y>2026-12-17</y>'
                 b'</m:OpResponse></e:Body></e:Envelope>',
        "fault11": b"\x00" + E11 + b'><e:Body><e:Fault><faultcode>e:Client</faultcode><faultstring>non'
                   b'</faultstring><faultactor>a</faultactor><detail>d</detail></e:Fault></e:Body></e:Envelope>',
        "fault12": b"\x01" + E12 + b'><e:Body><e:Fault><e:Code><e:Value>e:Sender</e:Value><e:Subcode><e:Value>q'
                   b'</e:Value></e:Subcode></e:Code><e:Reason><e:Text>r</e:Text></e:Reason><e:Node>n</e:Node>'
                   b'<e:Detail><z/><y>t</y></e:Detail></e:Fault></e:Body></e:Envelope>',
        "wsa": b"\x02" + E11 + b' xmlns:wsa="http://www.w3.org/2005/08/addressing"><e:Header><wsa:Action>'
               b'urn:m:pt:</wsa:Action></e:Header><e:Body><R xmlns="urn:m"><a>1</a></R></e:Body></e:Envelope>',
        "wsa_attr": b"\x02" + E11 + b' xmlns:w="http://www.w3.org/2006/05/addressing/wsdl"><e:Header w:Action="x"/>'
                    b'<e:Body/></e:Envelope>',
        "no_body": b"\x00" + E11 + b"><e:Header/></e:Envelope>",
        "other_root": b"\x00<Autre/>",
        "broken": b"\x01" + E12 + b"><e:Body>",
        "empty": b"\x00",
    }
