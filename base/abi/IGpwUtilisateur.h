// The groupware interface (`IGpwUtilisateur`) that the user groupware
// module hands its host as proxy 31: initialisation from the project's
// configuration record, launch at application start, login window, the
// current user's information, the rights on a window's elements and the
// declaration of the application's elements. One object per process,
// counted by its holders.
// Used by position: each operation sits at the slot the product gives it,
// the first six being IStdVersion's (three of them empty); never reorder.
#pragma once
#include <cstddef>
#include <cstdint>

#include "base/abi/IVM.h"
#include "base/abi/VMServices.h"

class CSimpleConstBufferBase;
class CXError;
class INQContextExtended;
struct STGroupwareUtilisateur;
// The rights state of an element (1 none given, 3 access granted, 4 the
// window itself for an unknown user), defined with the groupware's store.
enum eGPW_ETAT : int32_t;

class IGpwUtilisateur : public IStdVersion {
public:
    // 6: drops a reference; deletes at 0; the new count.
    virtual int Release() = 0;
    // 7: takes a reference; the count before the addition.
    virtual int AddRef() = 0;
    // 8: null.
    virtual void* pQueryProxy(int nProxy) = 0;
    // 9: the launch at application start; *pbContinue 0 tells the host
    // not to go on.
    virtual int vbLance(const wchar_t* pszProjet, int* pbContinue, CXError* pclErreur) = 0;
    // 10: a text of the current user into a buffer of nTaille characters.
    virtual int vbRecupInfoUtilisateur(int32_t eType, wchar_t* pszBuffer, size_t nTaille, CXError* pclErreur) = 0;
    // 11: the user a test run logs in with.
    virtual void vSetUtilisateurModeTest(const wchar_t* pszLogin, const wchar_t* pszMotPasse) = 0;
    // 12: the login window or page; the login result.
    virtual int vnOuvreLogin(void* hWnd, INQContextExtended* piContexte, CXError* pclErreur) = 0;
    // 13: older form of 21 without its last argument.
    virtual int vbInit_OBSOLETE(IVM* piVM, void* pLibShop, INQContextExtended* piContexte, CXError* pclErreur,
                                const wchar_t* pszRepBase, const STGroupwareUtilisateur& stConfiguration,
                                const wchar_t* pszRepOuURL1, const wchar_t* pszRepOuURL2, const wchar_t* pszURLLDAP,
                                int bLogConnexion) = 0;
    // 14: whether a data file or form name is one of the groupware's own.
    virtual int vbEstFichierGPU(const wchar_t* pszNom) = 0;
    // 15: the next right of a window's elements for the current user.
    virtual int vbEnumereDroit(const wchar_t** ppszElement, eGPW_ETAT* peEtat, const wchar_t* pszFenetre,
                               const wchar_t* pszConfiguration) = 0;
    // 16: whether the current user may use an element of a window.
    virtual int vbAutoriseElement(const wchar_t* pszElement, const wchar_t* pszFenetre) = 0;
    // 17: whether an element takes part in rights.
    virtual int vbEnumereElement(const wchar_t* pszElement, const wchar_t* pszFenetre, unsigned nOptions) = 0;
    // 18: a component was loaded: its elements are declared again.
    virtual void vChargementComposant(IVM* piVM, const wchar_t* pszProjet) = 0;
    // 19: the name of the connection component by the framework language.
    virtual const wchar_t* vpszGetNomCIKVGPUCNX_OBSOLETE() = 0;
    // 20: forgets the element-walk contexts of the language functions.
    virtual void vInitContexteEnumeration() = 0;
    // 21: initialisation from the project's configuration record.
    virtual int vbInit(IVM* piVM, void* pLibShop, INQContextExtended* piContexte, CXError* pclErreur,
                       const wchar_t* pszRepBase, const STGroupwareUtilisateur& stConfiguration,
                       const wchar_t* pszRepOuURL1, const wchar_t* pszRepOuURL2, const wchar_t* pszURLLDAP,
                       int bLogConnexion, int nOptionLDAP) = 0;
    // 22: an element-list buffer for the store (kept until the launch when
    // the store is not ready); 0 for an empty buffer.
    virtual int vSetBufferGPU(const wchar_t* pszPrefixe, const CSimpleConstBufferBase& clBuffer) = 0;
    // 23: the name of the connection component by the record's language.
    virtual const wchar_t* vpszGetNomCIKVGPUCNX(const STGroupwareUtilisateur& stConfiguration) = 0;
    // 24: ends the groupware session.
    virtual void vTermine() = 0;
    // 25, 26: destructors.
    virtual ~IGpwUtilisateur() = default;
};
