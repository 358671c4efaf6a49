// CDataBaseGPU: the user store over the procedures of the module's embedded
// compiled library. It keeps no user data of its own: each question is a
// procedure ("LIB.COLLECTION.PROC") run through the module's
// external-language context gclCtxLe2, with its arguments pushed and its
// return value read back. The library name follows the product (desktop
// "KVGPU", web site "KVGPU_TK", mobile "KVGPU_KM"), the procedure names the
// language (CGroupware::ms_bVersionUS). The library's version gates the
// operations newer libraries offer.
//
// A procedure that raises an error, or answers nothing where an answer is
// expected, gives the store's refusal (4, false or an empty text) with the
// library's last error ("gsDerniereErreur") as the error's first message;
// nothing is read from a procedure that did not answer.
//
// Rights: for the logged-in user (or a named user or group) and one window
// or page, the store merges the element states of the user's own
// configuration, of each direct group and of the groups above them into one
// table of element states, which the rights enumeration hands out one
// element at a time. The single check of one element reads the library's
// answer directly.
#pragma once
#include <cstdint>
#include <string>

#include "base/containers/Tableau.h"
#include "groupware/store/DataBase.h"
#include "groupware/store/EtatElement.h"
#include "groupware/store/HashStringToPtr.h"

// The newer web collection was found by the last probe.
extern int gbCOLGPUTK;

class CDataBaseGPU : public CDataBase {
public:
    explicit CDataBaseGPU(const wchar_t* pszApplication);
    ~CDataBaseGPU() override;

    // The collections of the library.
    enum ECollection { COL_PRINCIPALE, COL_PAGES, COL_EXPORT, COL_TK };

    bool vbInit(INQContextExtended* piContexte, const wchar_t* pszRepFichier, const wchar_t* pszRepFichierCommun,
                const wchar_t* pszMotPasseFichier) override;
    bool vbInitAnalyse(INQContextExtended* piContexte, CXError* pclErreur) override;
    bool vbRecupInfoUtilisateur(eGPW_TYPE nType, CTString* pRes, CXError* pclErreur) override;
    bool vbRecupInfoUtilisateur(eGPW_TYPE nType, int* pnRes, CXError* pclErreur) override;
    bool vbFixeMotPasse(INQContextExtended* piContexte, CXError* pclErreur) override;
    // Whether the user (or group) has access to one element: the library's
    // state for it is 3. The configuration is the window when given, else
    // the target project.
    bool vbDroitAccesSurElement(const wchar_t* pszElement, const wchar_t* pszFenetre,
                                const wchar_t* pszUtilisateurOuGroupe, int bGroupe) const override;
    bool vbRechercheUtilisateur(const wchar_t* pszLogin, CKLUtilisateur* pUtilisateur,
                                CXError* pclErreur) const override;
    int veVerifUtilisateur(const wchar_t* pszLogin, const wchar_t* pszMotPasse, CXError* pclErreur) const override;
    bool vbAjouteOuModifieUtilisateur(int bAjoute, CKLUtilisateur* pUtilisateur, CXError* pclErreur) const override;
    int vnActiveUtilisateur(const wchar_t* pszCle, CXError* pclErreur) const override;
    int vnMotPasseOublie(const wchar_t* pszLogin, CXError* pclErreur) const override;
    bool vbActivationOuModificationUtilisateur(CXError* pclErreur) const override;
    bool vbGetMotPasse(const wchar_t* pszLogin, int bCrypte, CXYString<wchar_t>& sMotPasse, CKLBIN& bufMotPasse,
                       CXError* pclErreur) const override;
    bool vbMotDePasseCrypte(CXError* pclErreur) const override;
    void vAjouteAuthLogin(EAuthType nType, const wchar_t* a, const wchar_t* b) const override;
    void vSetAvecInscription(int b) override;
    void vFaaSecuriteExport(const wchar_t* pszLogin) const override;
    void vSetBufferGPU(const wchar_t* pszPrefixe, CKVBufferMark& clBuffer) const override;
    void _vAjouteLogConnexion(const wchar_t* pszLogin, const wchar_t* pszProjet, const wchar_t* pszDate,
                              const wchar_t* pszHeure, const wchar_t* pszAdresseIP) override;
    int _veVerifLogin(HWND hWnd, INQContextExtended* piContexte, CXError* pclErreur) override;
    int _veVerifMotPasse(const wchar_t* pszMotPasse, CXError* pclErreur) override;
    void _vAjouteUtilisateur(const wchar_t* a, const wchar_t* b, const wchar_t* c) override;
    // Rebuilds the state table for a user (bGroupe 0; null or empty: the
    // current login) or a group and the window or page; false, the table
    // empty, when the user or group is unknown.
    bool _vbFiltreLoginApplication(const wchar_t* pszUtilisateurOuGroupe, int bGroupe,
                                   const wchar_t* pszFenetre) override;
    // The next element of the table: its name after the first '.' and its
    // state. At the end the table is emptied and the answer is false.
    bool _vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                         const wchar_t* pszConfiguration, int nReserve) override;
    int _veVerifUtilisateurActif(CXError* pclErreur) const override;
    bool _vbInitModeRepFichier(INQContextExtended* piContexte) override;

    // The library's version ("GPU_nVersion"); 0 when the call raised.
    static int s_nGetVersion();
    // The page name of a page number ("KVGPU_TK.<name>"); false when the
    // library is too old for the number or answers an empty name.
    static bool s_bGetNomPage(int nPage, CXYString<wchar_t>* pNom);
    void VideCache() const;
    // The library name for the current product.
    static const wchar_t* __s_pszGetNomCI();
    // The procedure's full path in the given collection, in the current
    // language; pszLibrairie null: the product's library.
    static std::wstring s_sChemin(ECollection eCollection, const wchar_t* pszFr, const wchar_t* pszEn,
                                  const wchar_t* pszLibrairie = nullptr);
    static void __VerifColGPU();

    // The elements of the state table, in order of creation.
    int nGetNbEtatElement() const { return m_tabEtatElement.nGetNbElement(); }

protected:
    // Adds the library's last error to the error as its first message, level 2.
    void __RemplitErreur(CXError* pclErreur) const;

    // ---- Rights resolution ----
    // Ids from the library: 0 (or less) when unknown or when the call failed.
    int __nGetIdUtilisateur(const wchar_t* pszLogin) const;
    int __nGetIdGroupe(const wchar_t* pszGroupe) const;
    int __nGetIdUtilisateurOuGroupe(const wchar_t* pszNom, int bGroupe) const;
    int __nGetIdGroupeParent(int nIdGroupe) const;
    // The user's direct groups, their names separated by TAB characters.
    void __GetGroupesUtilisateur(int nIdUtilisateur, CTString* pGroupes) const;
    // Selects the configuration of the user or group in the library; false
    // when it does not exist.
    bool __bFiltreConfigurationElement(int nId, int bGroupe, const wchar_t* pszConfiguration, int bFenetre,
                                       const wchar_t* pszFenetre) const;
    // The next line of the selected configuration ("element<TAB>state");
    // false at its end.
    bool __bEnumEtatElement(const wchar_t* pszFenetre, int bPremier, CTString* pLigne) const;
    // Merges the lines of the selected configuration into the table.
    void __CompleteTabEtatElement(int bGroupe, int nNiveau, int nIndiceGroupe);
    bool __bCompleteTabEtatElementPourUtilisateurOuGroupe(int nId, int bGroupe, int nNiveau, int nIndiceGroupe,
                                                          const wchar_t* pszFenetre);
    // Climbs the parent groups one level per pass from the given groups,
    // each keeping the index of the direct group it comes from. A group
    // already met on the climb from one direct group is not visited again:
    // a cycle of parent links ends the climb.
    void __CompleteTabEtatElementPourGroupeRecursif(CTTableau<int>* tabGroupes, int nNiveau,
                                                    const CTTableau<int>& tabIndices, const wchar_t* pszFenetre);
    // Clears the new flag of every element (between two levels).
    void __FlagTabElementEnNonModifiable();
    // Empties the name index, then releases the elements.
    void __VideTabEtatElement();

private:
    // The configuration name the rights are read from, and whether it is
    // named after a window or page.
    const wchar_t* __pszConfigurationEnum(int* pbFenetre) const;

    // Declared before the index, so that the index is emptied first.
    CTTableauPtr_vRelease<CEtatElement> m_tabEtatElement{20, 30};
    CHashStringToPtr m_hashEtatElement;
};
