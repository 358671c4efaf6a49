// Execution parameters held in memory (CParametreExecutionMemoire): an INI
// document (CManipINI) loaded from the settings file that the host's
// parameters name, changed in memory, and answered through the host's
// interface IParametreExecution so that the database engine reads the copy
// as its own parameters. The application's names, availability and the
// ciphering key are those of the wrapped parameters.
#pragma once

#include "base/abi/IParametreExecution.h"
#include "replication/baselib/ManipINI.h"

class CParametreExecutionMemoire : public CManipINI, public IParametreExecution {
public:
    // Integer reader's "key absent" marker: 0x8F8F8F8F read as signed.
    static constexpr int nVALEUR_ABSENTE = static_cast<int>(0x8F8F8F8Fu);

    // Path: piParametres->pszGetNomPhysiqueComplet(); nothing loaded. The
    // wrapped parameters are not owned and must outlive this object.
    explicit CParametreExecutionMemoire(IParametreExecution* piParametres);
    ~CParametreExecutionMemoire() override;

    int nGetVersion() override { return 4; }
    int nGetCompatSince() override { return 1; }
    int nGetDllNum_OBSOLETE() override { return 18; }
    const wchar_t* pszGetNomApplication() override;
    const wchar_t* pszGetNomStandardApplication() override;
    // The empty string (the copy has no file of its own).
    const wchar_t* pszGetNomPhysiqueComplet() override;
    bool bDisponible() override;
    int nLitChaine(const wchar_t* pszCle, const wchar_t* pszDefaut, wchar_t* pszDestination, int nCapacite) override;
    int nLitChaineSection(const wchar_t* pszSection, const wchar_t* pszCle, const wchar_t* pszDefaut,
                          wchar_t* pszDestination, int nCapacite) override;
    int nLitEntier(const wchar_t* pszCle, int nDefaut) override;
    int nLitEntierSection(const wchar_t* pszSection, const wchar_t* pszCle, int nDefaut) override;
    int nLitChaineML(const wchar_t* pszCle1, const wchar_t* pszCle2, const wchar_t* pszDefaut,
                     wchar_t* pszDestination, int nCapacite) override;
    int nLitChaineSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1, const wchar_t* pszSection2,
                            const wchar_t* pszCle2, const wchar_t* pszDefaut, wchar_t* pszDestination,
                            int nCapacite) override;
    int nLitEntierML(const wchar_t* pszCle1, const wchar_t* pszCle2, int nDefaut) override;
    int nLitEntierSectionML(const wchar_t* pszSection1, const wchar_t* pszCle1, const wchar_t* pszSection2,
                            const wchar_t* pszCle2, int nDefaut) override;
    const wchar_t* pszGetCleCryptage() override;

private:
    IParametreExecution* m_piParametres;  // not owned
};
