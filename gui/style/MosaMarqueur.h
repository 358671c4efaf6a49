// CMosaMarqueur: the language's map-marker object (a name, a description,
// an image name, an alignment, a click action and a geographic position),
// made and read by the map functions of the language binding. Every new or
// reset marker gets a fresh name from a process-wide counter. CAccesDLLModel:
// the model module's gate "MainModel" (proxy 11 of module 70) asked of the
// library shop, its factories and the question dialog's caption service.
#pragma once
#include <cstdint>

#include "base/objects/ObjetComposanteT.h"
#include "base/strings/Tstring.h"
#include "base/values/Any.h"

class CCtxInfo;
class CKLMemoImage;
class CXError;
class IFactoryModel;
class IMainModel;
class ITypeDescription;
class IVM;

class CMosaMarqueur final : public CObjetComposanteT<CMosaMarqueur> {
public:
    // The type description the virtual machine registered for the class.
    static ITypeDescription* ms_piType;

    // Through the context's object factory when it has one (the object it
    // makes), else made here with one reference and reset.
    static CMosaMarqueur* s_pclCreeObjet(CCtxInfo* pclCtx, CXError* pclErreur);

    // ---- The marker as the dynamic-object system reaches it ----
    CMosaMarqueur* vpclCastToMosaMarqueur() override { return this; }
    // The size memory dumps count for a marker, as the language type gives it.
    size_t __vnGetTailleTotale() override { return 144; }
    // Markers alive in the process (each made counts until destroyed).
    static int s_nGetVivants();

    void RAZObjet(CCtxInfo*, CXError*) { _RAZ(); }
    // Name, description, action, image name, alignment; the position copied
    // into a new position object, or reset when the source has none.
    void CopieObjet(CCtxInfo* pclCtx, CXError* pclErreur, const CMosaMarqueur* pclSource);

    const wchar_t* GetNom() const { return m_sNom.pszGet() ? m_sNom.pszGet() : L""; }
    void SetNom(const wchar_t* psz) { m_sNom.Set(psz && *psz ? psz : L""); }
    const wchar_t* GetDescription() const { return m_sDescription.pszGet() ? m_sDescription.pszGet() : L""; }
    void SetDescription(const wchar_t* psz) { m_sDescription.Set(psz && *psz ? psz : L""); }
    // A new image memo named after the marker's image (one reference).
    CKLMemoImage* GetImage(CCtxInfo* pclCtx, CXError* pclErreur) const;
    // The image name becomes the value's (empty for null or no name).
    void SetImage(CCtxInfo* pclCtx, CXError* pclErreur, const CKLMemoImage* pclImage);
    const wchar_t* pszGetNomImage() const { return m_sImage.pszGet() ? m_sImage.pszGet() : L""; }
    int32_t GetAlignement() const { return m_nAlignement; }
    void SetAlignement(int32_t n) { m_nAlignement = n; }
    const CAny& GetActionClic() const { return m_clAction; }
    void SetActionClic(const CAny& cl) {
        if (&cl != &m_clAction) m_clAction = cl;
    }
    // A method reference (type 108, an object of kind 19): true, the method
    // handed in *ppiMethode (what it held released) when asked. Otherwise
    // true for a non-empty text, the procedure name in *pclProcedure (type
    // 110) when asked. False for an empty or unreadable action.
    bool bAvecActionClic(CAny* pclProcedure, IObjetBase** ppiMethode) const;
    // The position object, made through the context's object factory on
    // first request, with one more reference; null without one.
    IObjetBase* GetInterfacePosition(CCtxInfo* pclCtx, CXError* pclErreur);

private:
    friend class CObjetComposanteT<CMosaMarqueur>;
    CMosaMarqueur();
    ~CMosaMarqueur() override;
    void _RAZ();
    void _LachePosition();

    CTString m_sImage;
    CTString m_sDescription;
    CTString m_sNom;
    CAny m_clAction;
    IObjetBase* m_piPosition = nullptr;  // owned
    int32_t m_nAlignement = 0;
};

// The model module's gate, asked of the library shop for each call and
// given back before returning. Every answer is null (false) without it.
class CAccesDLLModel {
public:
    static IMainModel* __s_piGetIMainModel(CXError* pclErreur);
    static IFactoryModel* s_piGetIFactoryModelAgenda(CXError* pclErreur);
    static IFactoryModel* s_piGetIFactoryModelPlanning(CXError* pclErreur);
    static IFactoryModel* s_piGetIFactoryModelOlap(CXError* pclErreur);
    static IFactoryModel* s_piGetIFactoryGantt(CXError* pclErreur);
    static IFactoryModel* s_piGetIFactoryDocTexte(CXError* pclErreur);
    static IFactoryModel* s_piGetIFactoryJeton(CXError* pclErreur);
    // The optional caption text of a custom question (the gate asked without
    // an error object); the text stays as it was when the gate gives none.
    static bool s_bGetSaisieLibelleOptionnel(IVM* piVM, CTString* psTexte, CXError* pclErreur);
};
