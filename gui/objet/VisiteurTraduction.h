// Translation visitors: windows and controls hand every text that can be
// translated to a visitor, once per translatable property (by its number)
// and once per multilingual attribute (an object with get and set
// operations on one text). The visitors that extract texts or replace them
// by their translations derive from CVisiteurTrad.
#pragma once

class CObjetAPCodeOBJ;
class CTString;
class IBlocTraduction;
class IConstruitBlocTraduction;

// A multilingual attribute of an object: one text that is not a property
// (a control's caption goes through one, identifier 20001).
class ISetGetLibML {
public:
    // 0: the attribute's identifier number (ends its translation entry).
    virtual int nGetIdentifant() = 0;
    // 1: the current text (never null).
    virtual const wchar_t* pszGetChaine() = 0;
    // 2: takes a new text.
    virtual void SetChaine(const wchar_t* pszChaine) = 0;

protected:
    ~ISetGetLibML() = default;
};

class IVisiteurTraduction {
public:
    // 0: a translatable property of the object, by its number.
    virtual void vVisite(CObjetAPCodeOBJ* pclObjet, int nPropriete) = 0;
    // 1: a multilingual attribute of the object.
    virtual void vVisiteAtt(CObjetAPCodeOBJ* pclObjet, ISetGetLibML* piAttribut) = 0;
    // 2: whether the visitor works per nation (then the notes, note titles
    // and input masks are visited too).
    virtual bool vbPourNation() = 0;

protected:
    ~IVisiteurTraduction() = default;
};

// The common base of the visitors: not per nation.
class CVisiteurTrad : public IVisiteurTraduction {
public:
    bool vbPourNation() override { return false; }

protected:
    ~CVisiteurTrad() = default;
};

// ---- The extraction and translation visitors ----
// The entry of a property: the object's full name for translation, ":" and
// the property number; the property's value as text. False, both outputs
// empty, when the name is empty, the property cannot be read or its text is
// empty.
bool _bGetIdentPropEtVal(CObjetAPCodeOBJ* pclObjet, int nPropriete, CTString* psIdentifiant, CTString* psTexte);
// The entry of an attribute: the full name, ":" and the attribute's
// identifier; its current text. False when the name or the text is empty.
bool _bGetIdentAttEtVal(CObjetAPCodeOBJ* pclObjet, ISetGetLibML* piAttribut, CTString* psIdentifiant,
                        CTString* psTexte);

// Hands every entry to a translation block builder (one reference held).
class CVisiteurTradExtration final : public CVisiteurTrad {
public:
    explicit CVisiteurTradExtration(IConstruitBlocTraduction* piConstructeur);
    ~CVisiteurTradExtration();
    CVisiteurTradExtration(const CVisiteurTradExtration&) = delete;
    CVisiteurTradExtration& operator=(const CVisiteurTradExtration&) = delete;

    void vVisite(CObjetAPCodeOBJ* pclObjet, int nPropriete) override;
    void vVisiteAtt(CObjetAPCodeOBJ* pclObjet, ISetGetLibML* piAttribut) override;

private:
    IConstruitBlocTraduction* m_piConstructeur;
};

// Replaces every text the block translates: an attribute takes the
// translation, a property is written with it as a Unicode string (one
// reference held on the block).
class CVisiteurTradModifieFen final : public CVisiteurTrad {
public:
    explicit CVisiteurTradModifieFen(IBlocTraduction* piBloc);
    ~CVisiteurTradModifieFen();
    CVisiteurTradModifieFen(const CVisiteurTradModifieFen&) = delete;
    CVisiteurTradModifieFen& operator=(const CVisiteurTradModifieFen&) = delete;

    void vVisite(CObjetAPCodeOBJ* pclObjet, int nPropriete) override;
    void vVisiteAtt(CObjetAPCodeOBJ* pclObjet, ISetGetLibML* piAttribut) override;

private:
    IBlocTraduction* m_piBloc;
};
