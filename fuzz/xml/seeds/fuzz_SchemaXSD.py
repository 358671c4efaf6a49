"""Seeds of fuzz_SchemaXSD: schema texts (no selector byte): content models
with groups, wildcards, derivations, attributes, facets, substitution groups
and a SOAP-encoded array, and a recursive content model; and, behind the
byte 1, contents for the schema loader: a schema, import descriptions of a
schema with the schemas it imports and includes, and one whose import is
missing."""
import make_corpus

XS = b"xmlns:xs='http://www.w3.org/2001/XMLSchema'"


# Import descriptions in their stored form (those of fuzz_DescriptionImport's
# seeds): marked sections, headers 12/version/compatibility, the URI as a
# stored string, the content, a flag word, an empty text and a zero.
def _section(corps):
    return make_corpus.u32(4 + len(corps)) + corps


def _fichier(uri, contenu):
    corps = (make_corpus.u32(12) + make_corpus.u32(2) + make_corpus.u32(0) + make_corpus.stored_string(uri) +
             make_corpus.u32(len(contenu)) + contenu + make_corpus.u32(0) + make_corpus.stored_string("") +
             make_corpus.u32(0))
    return _section(corps)


def _description(principal, dependances):
    return _section(make_corpus.u32(12) + make_corpus.u32(1) + make_corpus.u32(0) + principal +
                    make_corpus.u32(len(dependances)) + b"".join(dependances) + make_corpus.u32(0))


def seeds():
    return {
        "sequence_choice": b"<xs:schema " + XS + b" targetNamespace='urn:c' xmlns:c='urn:c'>"
        b"<xs:complexType name='B'><xs:sequence><xs:element name='x' type='xs:int' maxOccurs='unbounded'/>"
        b"<xs:choice><xs:element name='a'/><xs:element name='b' type='xs:string'/></xs:choice>"
        b"<xs:any namespace='##other' minOccurs='0'/></xs:sequence><xs:attribute name='id' type='xs:ID'/>"
        b"<xs:anyAttribute/></xs:complexType>"
        b"<xs:complexType name='D'><xs:complexContent><xs:extension base='c:B'><xs:all>"
        b"<xs:element name='y' type='xs:date'/></xs:all></xs:extension></xs:complexContent></xs:complexType>"
        b"<xs:element name='r' type='c:D'/><xs:element name='s' type='xs:string' substitutionGroup='c:t'/>"
        b"<xs:element name='t' type='xs:string'/></xs:schema>",
        "facets": b"<xs:schema " + XS + b"><xs:simpleType name='P'><xs:restriction base='xs:decimal'>"
        b"<xs:totalDigits value='5'/><xs:fractionDigits value='2'/><xs:minInclusive value='-1'/></xs:restriction>"
        b"</xs:simpleType><xs:simpleType name='L'><xs:list itemType='xs:int'/></xs:simpleType>"
        b"<xs:simpleType name='U'><xs:union memberTypes='xs:int xs:boolean'/></xs:simpleType>"
        b"<xs:element name='e'><xs:complexType><xs:simpleContent><xs:extension base='P'>"
        b"<xs:attribute name='l' type='L'/></xs:extension></xs:simpleContent></xs:complexType></xs:element>"
        b"</xs:schema>",
        "recursive": b"<xs:schema " + XS + b"><xs:element name='n'><xs:complexType><xs:sequence>"
        b"<xs:element ref='n' minOccurs='0' maxOccurs='unbounded'/></xs:sequence></xs:complexType></xs:element>"
        b"<xs:group name='g'><xs:sequence><xs:element name='k'/></xs:sequence></xs:group>"
        b"<xs:complexType name='G'><xs:group ref='g'/></xs:complexType></xs:schema>",
        "soap_array": b"<xs:schema " + XS + b" targetNamespace='urn:t' xmlns:t='urn:t' "
        b"xmlns:wsdl='http://schemas.xmlsoap.org/wsdl/'><xs:attribute name='arrayType' type='xs:string'/>"
        b"<xs:complexType name='A'><xs:sequence><xs:element name='i' type='xs:int' maxOccurs='unbounded'/>"
        b"</xs:sequence><xs:attribute ref='t:arrayType' wsdl:arrayType='t:A[]'/></xs:complexType></xs:schema>",
        "not_imported": b"<xs:schema " + XS + b" xmlns:x='urn:x'><xs:element name='e' type='x:T'/></xs:schema>",
        "not_xml": b"<xs:schema",
        # Through the loader (first byte 1): a schema's content as it stands,
        # and import descriptions of a schema and the schemas it imports.
        "charge_contenu": b"\x01<xs:schema " + XS + b"><xs:element name='e' type='xs:int'/></xs:schema>",
        "charge_description": b"\x01" + _description(
            _fichier("urn:principal/p.xsd",
                     b"<xs:schema " + XS + b" xmlns:t='urn:t'><xs:import namespace='urn:t' schemaLocation='t.xsd'/>"
                     b"<xs:include schemaLocation='commun.xsd'/><xs:element name='r' type='t:T'/></xs:schema>"),
            [_fichier("urn:principal/t.xsd",
                      b"<xs:schema " + XS + b" targetNamespace='urn:t'><xs:complexType name='T'><xs:sequence>"
                      b"<xs:element name='v' type='xs:decimal' maxOccurs='3'/></xs:sequence></xs:complexType>"
                      b"</xs:schema>"),
             _fichier("urn:principal/commun.xsd",
                      b"<xs:schema " + XS + b"><xs:simpleType name='Code'><xs:restriction base='xs:string'>"
                      b"<xs:pattern value='[A-Z]{3}'/></xs:restriction></xs:simpleType></xs:schema>")]),
        "charge_description_import_absent": b"\x01" + _description(
            _fichier("a.xsd", b"<xs:schema " + XS + b"><xs:import namespace='urn:x' schemaLocation='x.xsd'/>"
                              b"</xs:schema>"), []),
    }
