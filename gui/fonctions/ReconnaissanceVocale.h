// Voice commands: the phrases the application registered, each with the
// window it belongs to (or every window) and the procedure to run when the
// phrase is recognised. The recognition belongs to a platform class derived
// from CReconnaissanceVocaleBase; this platform has none, so the base only
// keeps the commands.
#pragma once
#include <atomic>
#include <cstdint>

#include "base/strings/kldstr.h"

class CFenPrincipale;
class IAppelMethode;

// A growable array of values: count, storage, capacity and growth step.
// Growing past the capacity reserves the step beyond the count asked;
// resizing to 0 frees the storage.
template <class T>
class CXArraySingle {
public:
    CXArraySingle() = default;
    CXArraySingle(const CXArraySingle&) = delete;
    CXArraySingle& operator=(const CXArraySingle&) = delete;
    ~CXArraySingle() { SetSize(0, 0); }

    int nGetNbElement() const { return m_nNb; }
    T& operator[](int i) { return m_pTab[i]; }
    const T& operator[](int i) const { return m_pTab[i]; }

    void SetSize(int nNb, int nPas) {
        if (nNb <= 0) {
            delete[] m_pTab;
            m_pTab = nullptr;
            m_nNb = m_nCapacite = 0;
            return;
        }
        if (nNb > m_nCapacite) {
            const int nCapacite = nNb + (nPas > 0 ? nPas : 0);
            T* p = new T[static_cast<size_t>(nCapacite)];
            for (int i = 0; i < m_nNb; ++i) p[i] = m_pTab[i];
            delete[] m_pTab;
            m_pTab = p;
            m_nCapacite = nCapacite;
        }
        // Elements dropped off the end go back to their empty state.
        for (int i = nNb; i < m_nNb; ++i) m_pTab[i] = T();
        m_nNb = nNb;
    }
    void Ajoute(const T& v, int nPas) {
        SetSize(m_nNb + 1, nPas);
        m_pTab[m_nNb - 1] = v;
    }
    // Removes element i (0-based, checked by the caller): the following
    // elements move one place down.
    void Supprime(int i) {
        for (int j = i; j + 1 < m_nNb; ++j) m_pTab[j] = m_pTab[j + 1];
        SetSize(m_nNb - 1, 0);
    }

private:
    T* m_pTab = nullptr;
    int m_nNb = 0;
    int m_nCapacite = 0;
};

// One command: the phrase (empty: every phrase), the window (not owned; null:
// every window) and the procedure (one reference held).
class CCommandeVocale {
public:
    CCommandeVocale() = default;
    CCommandeVocale(const wchar_t* pszPhrase, IAppelMethode* piProcedure, CFenPrincipale* pclFen);
    CCommandeVocale(const CCommandeVocale& cl);
    CCommandeVocale& operator=(const CCommandeVocale& cl);
    ~CCommandeVocale();

    // Whether the command answers that phrase said for that window.
    bool bCommandeEgale(const wchar_t* pszPhrase, CFenPrincipale* pclFen) const;

    const CXYString<wchar_t>& sGetPhrase() const { return m_sPhrase; }
    CFenPrincipale* pclGetFenetre() const { return m_pclFen; }
    IAppelMethode* piGetProcedure() const { return m_piProcedure; }

private:
    CXYString<wchar_t> m_sPhrase;
    CFenPrincipale* m_pclFen = nullptr;
    IAppelMethode* m_piProcedure = nullptr;
};

class IReconnaissanceVocale {
public:
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    virtual ~IReconnaissanceVocale() = default;
    // -1 when a command already answers the phrase for that window; else the
    // new number of commands (the new command's number, from 1).
    virtual int vnAjouteCommande(const wchar_t* pszPhrase, IAppelMethode* piProcedure, CFenPrincipale* pclFen) = 0;
    // Numbers from 1; false outside 1 to the count.
    virtual bool vbSupprimeCommande(int nNumero) = 0;
    // The platform's recognition: starting and stopping to listen.
    virtual bool vbDemarreEcoute() = 0;
    virtual void vArreteEcoute() = 0;
};

class CReconnaissanceVocaleBase : public IReconnaissanceVocale {
public:
    CReconnaissanceVocaleBase() = default;
    CReconnaissanceVocaleBase(const CReconnaissanceVocaleBase&) = delete;
    CReconnaissanceVocaleBase& operator=(const CReconnaissanceVocaleBase&) = delete;

    void vAddRef() override { m_nRef.fetch_add(1); }
    void vRelease() override {
        if (m_nRef.fetch_sub(1) == 1) delete this;
    }
    int vnAjouteCommande(const wchar_t* pszPhrase, IAppelMethode* piProcedure, CFenPrincipale* pclFen) override;
    bool vbSupprimeCommande(int nNumero) override;

    int nGetNbCommande() const { return m_tabCommande.nGetNbElement(); }
    int nGetRefCount() const { return m_nRef.load(); }

protected:
    ~CReconnaissanceVocaleBase() override { m_tabCommande.SetSize(0, 0); }

    // The procedure of the first command, in order of addition, that answers
    // the phrase for the window; null when none does. Not referenced.
    IAppelMethode* _piRechercheCommande(const wchar_t* pszPhrase, CFenPrincipale* pclFen) const;
    // Runs the command of the application's active window that answers the
    // phrase, the phrase as its only parameter; the procedure's result, false
    // when no command answers or the call fails.
    bool _bExecuteCommande(const wchar_t* pszPhrase);

    bool m_bActive = true;

private:
    static constexpr int nPAS_COMMANDES = 8;

    std::atomic<int32_t> m_nRef{1};
    CXArraySingle<CCommandeVocale> m_tabCommande;
};
