// The leaves of the XML-bound tree: objects holding one value read from an
// element's text or an attribute's value and written back as text
// (CXmlObjectSimple over a value type, its text forms in
// CXmlObjectSimpleConv), the value kinds that description tables name
// (namespace XmlObject), and CXmlObjectMultiWithText, an object with
// properties that also holds a text of its own.
#pragma once
#include <cstdint>
#include <string>

#include "base/dates/DateTimeRFC.h"
#include "base/errors/XError.h"
#include "xml/lie/XmlObject.h"

// A truth value written "true" or "false".
struct CBooleenLiteral {
    int32_t m_bValeur = 0;
};
// A duration in milliseconds, written as whole minutes.
struct CDureeMinutes {
    int64_t m_llDuree = 0;
};
// A day written as an RFC 3339 full date.
struct CDateJourRFC3339 {
    int32_t m_nAnnee = 0;
    int32_t m_nMois = 0;
    int32_t m_nJour = 0;
};

class CXmlObjectSimpleConv {
public:
    static bool s_bConvertToType(const wchar_t* psz, CXYString<wchar_t>& v);
    static bool s_bConvertToType(const wchar_t* psz, int& v);
    static bool s_bConvertToType(const wchar_t* psz, long& v);
    static bool s_bConvertToType(const wchar_t* psz, double& v);
    static bool s_bConvertToType(const wchar_t* psz, CBooleenLiteral& v);
    static bool s_bConvertToType(const wchar_t* psz, CDureeMinutes& v);
    static bool s_bConvertToType(const wchar_t* psz, CDateTimeRFC822& v);
    static bool s_bConvertToType(const wchar_t* psz, CDateTimeRFC3339& v);
    static bool s_bConvertToType(const wchar_t* psz, CDateJourRFC3339& v);

    static bool s_bConvertFromType(const CXYString<wchar_t>& v, CXYString<wchar_t>& s, CXError& e);
    static bool s_bConvertFromType(const int& v, CXYString<wchar_t>& s, CXError& e);
    static bool s_bConvertFromType(const long& v, CXYString<wchar_t>& s, CXError& e);
    static bool s_bConvertFromType(const double& v, CXYString<wchar_t>& s, CXError& e);
    static bool s_bConvertFromType(const CBooleenLiteral& v, CXYString<wchar_t>& s, CXError& e);
    static bool s_bConvertFromType(const CDureeMinutes& v, CXYString<wchar_t>& s, CXError& e);
    static bool s_bConvertFromType(const CDateTimeRFC822& v, CXYString<wchar_t>& s, CXError& e);
    static bool s_bConvertFromType(const CDateTimeRFC3339& v, CXYString<wchar_t>& s, CXError& e);
    static bool s_bConvertFromType(const CDateJourRFC3339& v, CXYString<wchar_t>& s, CXError& e);
};

// Helpers shared by the leaves (not templates).
namespace XmlObjectDetail {
// The bound text of an object (UTF-8); false for a null text.
bool bGetXmlContent(const CXmlObject& clObjet, std::string& s);
// The UTF-8 text as wide text.
CXYString<wchar_t> sVersLarge(const std::string& s);
// The bound text as a wide zero-terminated text, decoded into the caller's
// buffer of nCap characters when it fits (no string made for a text that
// is only read once, as a leaf's value is), else into sLong; L"" for a
// null text.
const wchar_t* pszContenuLarge(const CXmlObject& clObjet, wchar_t* pBuffer, int nCap, CXYString<wchar_t>& sLong);
// The same for a UTF-8 text (null: L"").
const wchar_t* pszLarge(const char* psz, wchar_t* pBuffer, int nCap, CXYString<wchar_t>& sLong);
// Sets s to the UTF-8 text psz as a text leaf's vbSet sets it from
// pszLarge's wide text (a null or empty text leaves s empty), a short text
// decoded once into the string's own buffer rather than onto the stack and
// copied.
void AffecteTexteUTF8(const char* psz, CXYString<wchar_t>& s);
// The same from the object's bound text.
void AffecteContenuTexte(const CXmlObject& clObjet, CXYString<wchar_t>& s);
// Whether the kind K reads its value as a plain text leaf does (its vbSet
// the text leaf's own): its value is then set by AffecteTexteUTF8.
template <class K>
struct STexteDirect {
    static constexpr bool kb = false;
};
// The creation of a leaf of a child element read without the child's
// object, for the creation functions of the value kinds below; null for
// any other.
PFN_CREATION_DIFFEREE_XML pfnCreationDifferee(PFN_CREATION_XML pfnCreation);
// Writes a text into the object's node by its kind.
bool bSetNodeText(CXmlObject& clObjet, const CXYString<wchar_t>& s);
// Writes a text into a new node by the object's kind.
bool bEcritNoeud(CXmlObject& clObjet, INoeudXML* piNoeud, const CXYString<wchar_t>& s);
}  // namespace XmlObjectDetail

template <class T>
class CXmlObjectSimple : public virtual CXmlObject {
public:
    CXmlObjectSimple(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom) {}

    void vInit(CXError& clErreur) override {
        wchar_t aTexte[128];
        CXYString<wchar_t> sLong;
        vbSet(XmlObjectDetail::pszContenuLarge(*this, aTexte, 128, sLong), clErreur);
    }
    CXmlObject* vpclGetXmlObject() override { return this; }
    // The bound text (UTF-8); false when null.
    virtual bool czGetXmlContent(std::string& s) { return XmlObjectDetail::bGetXmlContent(*this, s); }
    bool vbSet(const wchar_t* psz, CXError&) override {
        if (!CXmlObjectSimpleConv::s_bConvertToType(psz ? psz : L"", m_Valeur)) return false;
        m_bAValeur = 1;
        return true;
    }
    bool vbGet(CXYString<wchar_t>& s, CXError& clErreur) const override {
        return CXmlObjectSimpleConv::s_bConvertFromType(m_Valeur, s, clErreur);
    }
    bool vbApplyToXml(CXError& clErreur) override {
        if (!piGetNoeud()) return false;
        CXYString<wchar_t> s;
        if (!vbGet(s, clErreur)) return false;
        std::string sActuel;
        XmlObjectDetail::bGetXmlContent(*this, sActuel);
        const CXYString<wchar_t> w = XmlObjectDetail::sVersLarge(sActuel);
        if (std::wstring(s.pszGet(), static_cast<size_t>(s.nGetLength())) ==
            std::wstring(w.pszGet(), static_cast<size_t>(w.nGetLength())))
            return false;
        return _bSetNodeText(s);
    }
    bool vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) override {
        CXYString<wchar_t> s;
        if (!vbGet(s, clErreur)) return false;
        if (!XmlObjectDetail::bEcritNoeud(*this, piNoeud, s)) return false;
        if (bAttache) SetNoeud(piNoeud);
        return true;
    }
    bool vbEstObjetTemporaire() override { return m_bAValeur == 0; }
    // Its value is read once: the element's object is needed again only to
    // write it.
    bool vbNoeudDifferable() const override { return eGetType() == eTYPEPROP_ELEMENT; }
    void _vRAZ(CCtxInfo*, CXError*) override {
        m_Valeur = T();
        m_bAValeur = 1;
    }
    bool _bSetNodeText(const CXYString<wchar_t>& s) { return XmlObjectDetail::bSetNodeText(*this, s); }

    T m_Valeur{};
    int32_t m_bAValeur = 0;

protected:
    // Shared by the kinds' clones: the value copied, the flag set.
    template <class K>
    static CXmlObject* _s_pclClone(K* pclSource, CXmlObjectMulti* pclParent) {
        auto* p = new K(nullptr, pclSource->eGetType(), pclParent, pclSource->pszGetNom());
        CXErrorModule clErreur;
        p->vInit(clErreur);
        p->m_Valeur = pclSource->m_Valeur;
        p->m_bAValeur = 1;
        return p->vpclGetXmlObject();
    }
    template <class K>
    static CXmlObject* _s_pclCree(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                  const char* pszNom) {
        auto* p = new K(piNoeud, eType, pclParent, pszNom);
        if constexpr (XmlObjectDetail::STexteDirect<K>::kb) {
            // What vInit does, the text decoded in place.
            XmlObjectDetail::AffecteContenuTexte(*p, p->m_Valeur);
            p->m_bAValeur = 1;
        } else {
            XmlObjectDetail::CErreurLecture clErreur;
            p->vInit(clErreur.clGet());
        }
        return p->vpclGetXmlObject();
    }
    // What _s_pclCree makes for a child element, from the child's text:
    // the value read as vInit reads it, the node kept by its handle.
    template <class K>
    static CXmlObject* _s_pclCreeDiffere(INoeudXML* piParent, const void* pJeton, const char* pszTexte,
                                         eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom,
                                         CXError& clBrouillon) {
        auto* p = new K(nullptr, eType, pclParent, pszNom);
        p->LieNoeudDiffere(piParent, pJeton);
        if constexpr (XmlObjectDetail::STexteDirect<K>::kb) {
            XmlObjectDetail::AffecteTexteUTF8(pszTexte, p->m_Valeur);
            p->m_bAValeur = 1;
        } else {
            wchar_t aTexte[128];
            CXYString<wchar_t> sLong;
            p->vbSet(XmlObjectDetail::pszLarge(pszTexte, aTexte, 128, sLong), clBrouillon);
        }
        return p->vpclGetXmlObject();
    }
};

// The value kinds. Each has its creation function for description rows and
// registers itself in its visitor slot (text-like kinds in the text slot too).
#define KV_XMLOBJECT_GENRE(Nom, Base, Slot, SlotTexte)                                                        \
    class Nom : public Base {                                                                                  \
    public:                                                                                                    \
        enum : int { eSLOT_VISITEUR_VALEUR = Slot };                                                           \
        Nom(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)             \
            : CXmlObject(piNoeud, eType, pclParent, pszNom), Base(piNoeud, eType, pclParent, pszNom) {}         \
        static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,      \
                                       const char* pszNom) {                                                    \
            return _s_pclCree<Nom>(piNoeud, eType, pclParent, pszNom);                                          \
        }                                                                                                      \
        static CXmlObject* s_pclCreateDiffere(INoeudXML* piParent, const void* pJeton, const char* pszTexte,    \
                                              eTypePropXML eType, CXmlObjectMulti* pclParent,                  \
                                              const char* pszNom, CXError& clBrouillon) {                      \
            return _s_pclCreeDiffere<Nom>(piParent, pJeton, pszTexte, eType, pclParent, pszNom, clBrouillon);   \
        }                                                                                                      \
        CXmlObject* vpclGetXmlObject() override { return this; }                                               \
        void vAccepte(CVisiteur* pclVisiteur) override {                                                       \
            if (!pclVisiteur) return;                                                                          \
            pclVisiteur->m_tabSlots[Slot] = this;                                                              \
            if (SlotTexte) pclVisiteur->m_tabSlots[CVisiteur::eSLOT_TEXTE] = XmlObjectDetail::pVersTexte(this); \
        }                                                                                                      \
        CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override { return _s_pclClone<Nom>(this, pclParent); } \
    };

namespace XmlObjectDetail {
// The text slot holds an XmlObject::Texte pointer (its text part).
inline void* pVersTexte(void*) { return nullptr; }
}  // namespace XmlObjectDetail

namespace XmlObject {
KV_XMLOBJECT_GENRE(Texte, CXmlObjectSimple<CXYString<wchar_t>>, CVisiteur::eSLOT_TEXTE, false)
}  // namespace XmlObject
namespace XmlObjectDetail {
inline void* pVersTexte(XmlObject::Texte* p) { return p; }
}  // namespace XmlObjectDetail
namespace XmlObject {
KV_XMLOBJECT_GENRE(URL, Texte, CVisiteur::eSLOT_URL, true)
KV_XMLOBJECT_GENRE(Email, Texte, CVisiteur::eSLOT_EMAIL, true)
}  // namespace XmlObject
// The text kinds keep the text leaf's vbSet and vInit.
template <>
struct XmlObjectDetail::STexteDirect<XmlObject::Texte> {
    static constexpr bool kb = true;
};
template <>
struct XmlObjectDetail::STexteDirect<XmlObject::URL> {
    static constexpr bool kb = true;
};
template <>
struct XmlObjectDetail::STexteDirect<XmlObject::Email> {
    static constexpr bool kb = true;
};
namespace XmlObject {
KV_XMLOBJECT_GENRE(Entier, CXmlObjectSimple<int>, CVisiteur::eSLOT_ENTIER, false)
KV_XMLOBJECT_GENRE(Entier64, CXmlObjectSimple<long>, CVisiteur::eSLOT_ENTIER64, false)
KV_XMLOBJECT_GENRE(BooleenLiteral, CXmlObjectSimple<CBooleenLiteral>, CVisiteur::eSLOT_BOOLEENLITERAL, false)
KV_XMLOBJECT_GENRE(DateHeureRFC822, CXmlObjectSimple<CDateTimeRFC822>, CVisiteur::eSLOT_DATEHEURERFC822, false)
KV_XMLOBJECT_GENRE(DureeMinutes, CXmlObjectSimple<CDureeMinutes>, CVisiteur::eSLOT_DUREEMINUTES, false)
// A real number: read by zta::wcstod ("1.5D3" is 1500; words and
// hexadecimal forms give 0), written with six decimals and '.' whatever the
// process's numeric locale ("2.800000").
KV_XMLOBJECT_GENRE(Double, CXmlObjectSimple<double>, CVisiteur::eSLOT_DOUBLE, false)

// A flag read from "true", "false" (any case) or a decimal number, held as
// 0 (false) or any other value (true), written in decimal ("primary"). A
// node whose text reads as the value held is left as it is ("true" is not
// rewritten "1" unless the value changed).
class Booleen : public CXmlObjectSimple<int> {
public:
    enum : int { eSLOT_VISITEUR_VALEUR = CVisiteur::eSLOT_BOOLEEN };
    Booleen(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom), CXmlObjectSimple<int>(piNoeud, eType, pclParent, pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        return _s_pclCree<Booleen>(piNoeud, eType, pclParent, pszNom);
    }
    static CXmlObject* s_pclCreateDiffere(INoeudXML* piParent, const void* pJeton, const char* pszTexte,
                                          eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom,
                                          CXError& clBrouillon) {
        return _s_pclCreeDiffere<Booleen>(piParent, pJeton, pszTexte, eType, pclParent, pszNom, clBrouillon);
    }
    CXmlObject* vpclGetXmlObject() override { return this; }
    void vAccepte(CVisiteur* pclVisiteur) override {
        if (pclVisiteur) pclVisiteur->m_tabSlots[eSLOT_VISITEUR_VALEUR] = this;
    }
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override { return _s_pclClone<Booleen>(this, pclParent); }
    bool vbApplyToXml(CXError& clErreur) override;
};

// An RFC 3339 date-time ("updated" of Atom entries). Every text binds: one
// that does not read as a valid date-time gives the empty value, so the
// leaf is never left temporary once bound. The node is rewritten only when
// the value differs from what its current text reads as, so a value that
// was not changed keeps the text the server wrote.
class DateHeure : public CXmlObjectSimple<CDateTimeRFC3339> {
public:
    enum : int { eSLOT_VISITEUR_VALEUR = CVisiteur::eSLOT_DATEHEURE };
    DateHeure(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectSimple<CDateTimeRFC3339>(piNoeud, eType, pclParent, pszNom) {}
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom) {
        return _s_pclCree<DateHeure>(piNoeud, eType, pclParent, pszNom);
    }
    static CXmlObject* s_pclCreateDiffere(INoeudXML* piParent, const void* pJeton, const char* pszTexte,
                                          eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom,
                                          CXError& clBrouillon) {
        return _s_pclCreeDiffere<DateHeure>(piParent, pJeton, pszTexte, eType, pclParent, pszNom, clBrouillon);
    }
    CXmlObject* vpclGetXmlObject() override { return this; }
    void vAccepte(CVisiteur* pclVisiteur) override {
        if (pclVisiteur) pclVisiteur->m_tabSlots[eSLOT_VISITEUR_VALEUR] = this;
    }
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override { return _s_pclClone<DateHeure>(this, pclParent); }
    // Null, empty or unreadable texts give the empty value; always true.
    bool vbSet(const wchar_t* psz, CXError& clErreur) override;
    bool vbApplyToXml(CXError& clErreur) override;
    // Same date, time, zone fields and date-only flag.
    static bool s_bMemeValeur(const CDateTimeRFC3339& a, const CDateTimeRFC3339& b);
    // The date-time leaf a property's object holds, or null (no object, or
    // one of another kind).
    static DateHeure* s_pclDe(CXmlObject* pcl);
    // The value becomes dt in UTC with its time (zone fields cleared, not a
    // date alone), marked set.
    void PoseUTC(const CDateTimeBase& dt);
};
}  // namespace XmlObject

#undef KV_XMLOBJECT_GENRE

// An object with properties (as a rule attributes) whose own text is the
// value of the leaf kind T; both parts share the one CXmlObject.
template <class T>
class CXmlObjectMultiWithText : public CXmlObjectMulti, public T {
public:
    CXmlObjectMultiWithText(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                            const stXmlPropriete* pstTable, unsigned int nNbLignes, const char* pszNom)
        : CXmlObject(piNoeud, eType, pclParent, pszNom),
          CXmlObjectMulti(piNoeud, eType, pclParent, pstTable, nNbLignes, pszNom),
          T(piNoeud, eType, pclParent, pszNom) {}

    void vInit(CXError& clErreur) override {
        if constexpr (XmlObjectDetail::STexteDirect<T>::kb) {
            // The text read as T's vInit reads it (vbSet is T's), decoded in place.
            XmlObjectDetail::AffecteContenuTexte(*this, T::m_Valeur);
            T::m_bAValeur = 1;
        } else {
            T::vInit(clErreur);
        }
        CXmlObjectMulti::vInit(clErreur);
    }
    bool vbCreateXml(INoeudXML* piNoeud, int bAttache, CXError& clErreur) override {
        if (!CXmlObjectMulti::vbCreateXml(piNoeud, bAttache, clErreur)) return false;
        return T::vbCreateXml(piNoeud, bAttache, clErreur);
    }
    bool vbApplyToXml(CXError& clErreur) override {
        const bool bTexte = T::vbApplyToXml(clErreur);
        const bool bProprietes = CXmlObjectMulti::vbApplyToXml(clErreur);
        return bTexte || bProprietes;
    }
    bool vbEstObjetTemporaire() override {
        return T::m_bAValeur == 0 && CXmlObjectMulti::vbEstObjetTemporaire();
    }
    // Its properties read and write the node: it keeps its object.
    bool vbNoeudDifferable() const override { return false; }
    void _vRAZ(CCtxInfo* pclCtx, CXError* pclErreur) override {
        T::_vRAZ(pclCtx, pclErreur);
        CXmlObjectMulti::_vRAZ(pclCtx, pclErreur);
    }
    // Final: vInit reads a text kind's text without it.
    bool vbSet(const wchar_t* psz, CXError& clErreur) final { return T::vbSet(psz, clErreur); }
    bool vbGet(CXYString<wchar_t>& s, CXError& clErreur) const override { return T::vbGet(s, clErreur); }
    CXmlObject* pclGetPropriete(const char* pszNom, int nIndice) override {
        return CXmlObjectMulti::pclGetPropriete(pszNom, nIndice);
    }
    void vSetParent(CXmlObjectMulti* pclParent) override { CXmlObject::vSetParent(pclParent); }
    CXmlObject* vpclGetXmlObject() override { return static_cast<CXmlObjectMulti*>(this); }
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    int vAddRef() override { return CXmlObject::vAddRef(); }
    int vRelease() override { return CXmlObject::vRelease(); }
    void vAccepte(CVisiteur*) override {}
    CXmlObject* vpclClone(CXmlObjectMulti*) override { return nullptr; }
};
