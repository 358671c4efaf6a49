// The groupware's two language object types: a user (gpwUtilisateur), which
// the application fills to add or modify a user and the store fills when it
// looks one up, and a set of OAuth login parameters (gpwOAuthParamètres).
// Both are dynamic objects with a count starting at 1; the stores read and
// write the user's fields directly. Texts are shared between copies.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/objects/ObjetComposante.h"
#include "base/strings/kldstr.h"

class CCtxInfo;
class CXError;
class ITypeDescription;

// What both classes share: their type description, the object itself as
// the native object, the language's reset and copies (another class's
// object is not copied), the size given to memory dumps.
template <typename T, size_t nTAILLE>
class CObjetLangageGPU : public CObjetComposante {
public:
    // The type description registered by the class's type stub.
    static ITypeDescription* ms_piType;

    // A new object (count 1) with every field reset.
    static T* s_pclCreeObjet(CCtxInfo*, CXError*) { return new T(); }
    void RAZObjet(CCtxInfo*, CXError*) { static_cast<T*>(this)->__RAZ(); }
    // Copies every field of the source (nothing for itself or null).
    void CopieObjet(CCtxInfo*, CXError*, const T* pSource) {
        if (pSource) *static_cast<T*>(this) = *pSource;
    }
    void vCopie(CCtxInfo* pCtx, CXError* pclErreur, IObjetComposante* piSource) override {
        if (auto* pcl = dynamic_cast<T*>(piSource)) CopieObjet(pCtx, pclErreur, pcl);
    }
    ITypeDescription* vpiGetTypeReel() override { return ms_piType; }
    void* vpGetObjetC() override { return static_cast<T*>(this); }
    IObjetBase* vpiGetObjetBase() override {
        vAddRef();
        return pGetIObjetBase();
    }
    int vnGetTypeAccesseur() override { return 0; }
    size_t __vnGetTailleTotale() override { return nTAILLE; }

protected:
    CObjetLangageGPU() : CObjetComposante(1) {}
    ~CObjetLangageGPU() override = default;
};
template <typename T, size_t nTAILLE>
ITypeDescription* CObjetLangageGPU<T, nTAILLE>::ms_piType = nullptr;

class CKLUtilisateur : public CObjetLangageGPU<CKLUtilisateur, 104> {
public:
    void __RAZ();
    CKLUtilisateur& operator=(const CKLUtilisateur& cl);

    CXYString<wchar_t> m_sLogin;
    CXYString<wchar_t> m_sNom;
    CXYString<wchar_t> m_sPrenom;
    CXYString<wchar_t> m_sMotPasse;
    CXYString<wchar_t> m_sTelephone;
    CXYString<wchar_t> m_sEmail;
    int32_t m_bActivationOk = 0;
    int32_t m_bSuperviseur = 0;
    CXYString<wchar_t> m_sIDExterne;

protected:
    friend class CObjetLangageGPU<CKLUtilisateur, 104>;
    CKLUtilisateur() = default;
    ~CKLUtilisateur() override = default;
};

class CKLOAuthParametres : public CObjetLangageGPU<CKLOAuthParametres, 80> {
public:
    void __RAZ();
    CKLOAuthParametres& operator=(const CKLOAuthParametres& cl);

    int64_t m_nIdentifiant = 0;
    int32_t m_nType = 0;
    // A word without a property, copied with the object.
    int32_t m_nMot = 0;
    CXYString<wchar_t> m_sURLAuth;
    CXYString<wchar_t> m_sNom;
    CXYString<wchar_t> m_sClientID;

protected:
    friend class CObjetLangageGPU<CKLOAuthParametres, 80>;
    CKLOAuthParametres() = default;
    ~CKLOAuthParametres() override = default;
};
