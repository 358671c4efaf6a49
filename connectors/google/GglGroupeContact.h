// The language type gglGroupeContact: one contact group of the account,
// one Atom "entry" of the groups feed. Like the contact it is bound to its
// entry, queues its own add, change and delete operations (posted to the
// groups feed when new), and is a language object with its name, its
// identifier and its update date.
#pragma once
#include <cstddef>
#include <string>

#include "base/dates/DateTimeBase.h"
#include "base/objects/ObjetComposante.h"
#include "base/strings/kldstr.h"
#include "connectors/google/XmlObjectAutonome.h"

class CCtxInfo;
class ITypeDescription;

class CGglGroupeContact final : public CXmlObjectAutonomeRacine, public CObjetComposanteBase {
public:
    enum : int { eSLOT_VISITEUR = CVisiteur::eSLOT_PREMIERE_CLASSE + 22 };
    static constexpr unsigned kNB_LIGNES = 6;
    static const stXmlPropriete s_m_stTabXmlDescription__[kNB_LIGNES];
    static ITypeDescription* ms_piType;

    CGglGroupeContact(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent, const char* pszNom);

    // ---- Language object ----
    static CGglGroupeContact* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CGglGroupeContact* pclSource);
    void vCopie(CCtxInfo* pclCtx, CXError* pclErreur, IObjetComposante* piSource) override;
    CGglGroupeContact& operator=(const CGglGroupeContact& cl);
    void RAZObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // The text of "title"; the empty text when missing.
    CXYString<wchar_t> GetNom(CCtxInfo* pclCtx, CXError* pclErreur);
    void SetNom(CCtxInfo* pclCtx, CXError* pclErreur, CXYString<wchar_t> sNom);
    CXYString<wchar_t> GetIdentifiant(CCtxInfo* pclCtx, CXError* pclErreur);
    void ForceSetIdentifiant(CCtxInfo* pclCtx, CXError* pclErreur, CXYString<wchar_t> sId);
    // "updated" as written (zone not applied); the empty date when missing.
    CDateTime GetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur);
    void ForceSetDateMiseAJour(CCtxInfo* pclCtx, CXError* pclErreur, CDateTime dt);

    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void* vpGetObjetC() override { return this; }
    size_t __vnGetTailleTotale() override { return sizeof(*this); }
    int veGetFamille() override { return 5; }
    int vAddRef() override { return CXmlObject::vAddRef(); }
    int vRelease() override { return CXmlObject::vRelease(); }
    IObjetComposante* vpiGetObjetComposante() { return vpiGetIObjetComposante(); }
    IObjetComposante* vpiGetIObjetComposante() override {
        vAddRef();
        return pGetIObjetComposante();
    }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return static_cast<CXmlObject*>(this);
    }

    // ---- Bound object and stand-alone entry ----
    static CXmlObject* s_pclCreate(INoeudXML* piNoeud, eTypePropXML eType, CXmlObjectMulti* pclParent,
                                   const char* pszNom);
    CXmlObject* vpclGetXmlObject() override { return this; }
    CXmlObjectMulti* vpclGetXmlObjectMulti() override { return this; }
    PFN_CREATION_XML vpfnGetFctCreation() override { return &s_pclCreate; }
    const wchar_t* vpszGetURLAjoutMoiMeme() override;
    void vAccepte(CVisiteur* pclVisiteur) override;
    CXmlObject* vpclClone(CXmlObjectMulti* pclParent) override;
    int veGetService() override;
    bool vbIsNouvelObjet() override { return pclGetPropriete("id", 0) == nullptr; }

private:
    ~CGglGroupeContact() override = default;
    std::wstring m_sURLAjout;
};
