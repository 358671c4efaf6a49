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
#pragma once
#include <cstdint>
#include <string>

#include "groupware/store/DataBase.h"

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
    // Rights over users and groups are resolved with the host interface;
    // until then every user counts as unknown: no access, and the
    // enumeration answers the window itself with state 4.
    bool vbDroitAccesSurElement(const wchar_t*, const wchar_t*, const wchar_t*, int) const override { return false; }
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
    bool _vbFiltreLoginApplication(const wchar_t*, int, const wchar_t*) override { return false; }
    bool _vbEnumereDroit(const wchar_t**, eGPW_ETAT*, const wchar_t*, const wchar_t*, int) override { return false; }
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

protected:
    // Adds the library's last error to the error as its first message, level 2.
    void __RemplitErreur(CXError* pclErreur) const;
};
