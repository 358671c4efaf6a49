// The SET list of an UPDATE: its assignments in the order written. The
// database engine applies it to each record through IUpdate (bound once to
// the access it updates, then one call a record).
#pragma once
#include "base/abi/ICommandeSql.h"
#include "base/containers/Tableau.h"
#include "base/strings/kldstr.h"
#include "sql/operandes/InfoInsertion.h"

class CCorrecteurSql;
class CCommandeSqlRub;
class CContext;
class CHashTableBounce;
class ICopyContextInfo;
class CXError;
class IDataAccess;

class CTableauAffectation : public CTTableau<CInfoAffectation*>, public IUpdate {
public:
    CTableauAffectation() : CTTableau<CInfoAffectation*>(1) {}
    // Deletes the assignments.
    ~CTableauAffectation() override;
    CTableauAffectation(const CTableauAffectation&) = delete;
    CTableauAffectation& operator=(const CTableauAffectation&) = delete;

    CInfoAffectation* pclGet(int i) const { return i >= 0 && i < nGetNbElement() ? (*this)[i] : nullptr; }
    // Appends column = expression (the entry owns the column and takes a
    // reference on the expression); nothing is left behind when it fails.
    void xAjouteAffectation(CColonne* pclColonne, COpExpression* pclExpression, CInfoToken* pclPosition);
    // Removes and deletes entry i.
    void SupprimeAffectation(int i);
    // A column assigned twice (same name ignoring case and accents, same
    // array index) is error 27 at the second; then each entry's check.
    bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete);
    // "SET " and the entries separated by ", ".
    bool bGetSQL(CXYString<wchar_t>* ps);

    // ---- IUpdate ----
    bool vbInit(IDataAccess* piAcces, CXError* pclErreur) override;
    bool vbUpdate(CXError* pclErreur) override;
    bool bValeurRubriqueDefinie(const wchar_t* pszNom) override;

    // The SET list takes no part in context copies: the pair is recorded in
    // the copy table and no copy is made.
    virtual void vxCopyContext(CContext* pclContexte, CTableauAffectation* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);
    virtual CTableauAffectation* vxpclCopyContext(CContext*, CHashTableBounce*, ICopyContextInfo*, unsigned) {
        return nullptr;
    }

private:
    bool __bVerifieUnicite(CCorrecteurSql* pclCorrecteur);
};
