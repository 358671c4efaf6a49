// Describes the compatible store's six data files and four links
// (FichiersGPU.h) to the database engine through its description objects
// (library-shop proxies 74, 75 and 77 of component 7) and an engine context:
// at every start, item by item, in the naming set in force, with the AS/400
// extended information on that provider. The compatible store owns one.
#pragma once
#include <string>

#include "groupware/store/FichiersGPU.h"

class CXError;
class ILibShop;
class INQContextExtended;
class INQDataSourceDescription;
class INQItemDescription;
class INQLinkDescription;

class CDescripteurFichiersGPU {
public:
    // The shop the description objects come from and the error object that
    // failures fill (the store's); both outlive the describer.
    CDescripteurFichiersGPU(ILibShop* piLibShop, CXError* pclErreur) : m_piLibShop(piLibShop), m_pclErreur(pclErreur) {}

    // ---- Settings of the describing store ----
    bool m_bUS = false;                 // the English naming set
    bool m_bAS400 = false;              // the connection's provider is the AS/400 access provider
    std::wstring m_sBase;               // the connection's database (the AS/400 library prefix)
    bool m_bEnUsage = true;             // false: LDAP mode without the groupware's own files
    bool m_bAncienneStructure = false;  // the user-configurations file in its older structure

    // The six files then the four links; false at the first failure (the
    // error filled). True at once, describing nothing, when not in use.
    bool __bDecritAnalyse(INQContextExtended* piContexte);
    bool __bDecritFichier(INQContextExtended* piContexte);
    bool __bDecritLiaison(INQContextExtended* piContexte);
    // One file (the order of the six is __bDecritFichier's).
    bool bDecritFichier(INQContextExtended* piContexte, eFichierGPU e);

    // A new description object with one reference for the caller, or null
    // with the error as the shop left it.
    INQDataSourceDescription* __piGetNewDescFile();
    INQItemDescription* __piGetNewDescItem();
    INQLinkDescription* __piGetNewDescLink();
    // The file's extended-information format filled with the library prefix;
    // valid until the next call.
    const wchar_t* __pszGetInfoEtendueAS400(const wchar_t* pszFormat);

private:
    bool _bDecritRubrique(INQContextExtended* piContexte, INQDataSourceDescription* piFichier,
                          const STRubriqueGPU& r, eFichierGPU e);
    bool _bDecritUneLiaison(INQContextExtended* piContexte, const STLiaisonGPU& l);
    // A refused description step: the context's last error when an add of
    // the context failed, else a text naming the step.
    bool _bEchec(INQContextExtended* piContexte, bool bAjout, const wchar_t* pszEtape, const wchar_t* pszNom);

    ILibShop* m_piLibShop;
    CXError* m_pclErreur;
    std::wstring m_sInfoFichier;  // __pszGetInfoEtendueAS400's buffer
};
