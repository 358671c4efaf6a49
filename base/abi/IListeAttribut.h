// The attribute list of a language declaration, that the virtual machine
// hands to a type's constructor in the call context (CCtxInfo): the
// declaration's attributes by number, each with a kind (3: a text) and a
// value. A schema-typed variable reads there the WSDL and the element or
// type it is declared with, a web-service client its description and
// service, an XML document or node its schema declaration.
//
// The virtual machine implements it and the module calls it by slot. Every
// slot was placed once, here, and is marked "(chosen)": never reorder,
// insert or remove an operation.
#pragma once

class IListeAttribut {
public:
    // Kind of an attribute that holds a text.
    static constexpr int eGENRE_TEXTE = 3;

    // 0 (chosen): whether the declaration has attribute nNumero.
    virtual bool vbExisteAttribut(int nNumero) const = 0;
    // 1 (chosen): the kind of attribute nNumero; -1 when it is absent.
    virtual int veGetGenreAttribut(int nNumero) const = 0;
    // 2 (chosen): the value of attribute nNumero when it is a text (kind 3),
    // valid while the list lives; null for an absent attribute or another kind.
    virtual const wchar_t* vpszGetAttributTexte(int nNumero) const = 0;

protected:
    ~IListeAttribut() = default;
};
