"""Seeds of fuzz_SchemaXSD: schema texts (no selector byte): content models
with groups, wildcards, derivations, attributes, facets, substitution groups
and a SOAP-encoded array, and a recursive content model."""

XS = b"xmlns:xs='http://www.w3.org/2001/XMLSchema'"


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
    }
