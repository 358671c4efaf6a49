// CFonctionDate, the node of the SQL date functions of at most three
// operands: the current date and time (SYSDATE, CURRENT_DATE,
// CURRENT_TIMESTAMP, GETDATE, GETUTCDATE), ADD_MONTHS, LAST_DAY,
// MONTHS_BETWEEN, NEXT_DAY, NEW_TIME, TO_DATE, the part readers DAY,
// DAYOFWEEK, DAYOFMONTH, DAYOFYEAR, MONTH and YEAR, EOMONTH, DATEFROMPARTS
// and ISDATE; CFonctionDate7, DATETIMEFROMPARTS and its seven operands. The
// text parser behind TO_DATE (bParseDate) reads a date-time under a format
// of elements such as YYYY, MM, DD, HH24, MI, SS.
#pragma once
#include "sql/expressions/OpExpression.h"

class CDateTime;

class CFonctionDate : public COpExpression {
public:
    // Operands 2 and 3 may be null.
    CFonctionDate(eOPEXPRESSION eOp, COpExpression* pclOp1, COpExpression* pclOp2, COpExpression* pclOp3,
                  ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionDate();
    ~CFonctionDate() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql* pclCorrecteur) override;
    COpExpression** vppclGetOperande(unsigned& nCurseur) override;
    [[no_unique_address]] SOperandesPropres m_clOperandesPropres{*this};
    int nGetTaillePhysique(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces,
                           int bAvecTerminateur) const override;
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    int wGetTypeCle() const override { return 0; }
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    // Dispatches by kind; an unknown kind leaves the result untouched.
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    bool vbConstant(int n) const override;
    bool vbOpDeterministic() const override;
    bool vbTypeDynamique() const override { return false; }
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

    COpExpression* pclGetOperande3() const { return m_pclOperande3; }

    // Reads a date-time from pszTexte under pszFormat. True with dt set on
    // success; false, dt unchanged, when the text does not fit the format.
    // *pbDate (*pbHeure), when given, becomes true once a date (time)
    // element was read and is never set back to false. Elements are
    // compared without regard to case; any other format character skips one
    // character of the text; text left after the format is ignored.
    static bool bParseDate(const wchar_t* pszFormat, const wchar_t* pszTexte, CDateTime& dt, bool* pbDate = nullptr,
                           bool* pbHeure = nullptr);
    // The day number (0 Sunday to 6 Saturday) of a day name (French,
    // English or three-letter, any case) or of a number taken modulo 7;
    // throws 28000013 for an unknown name.
    static int s_xnAnyToDayNumber(const CAny& cl);
    // The offset in minutes of a zone name of the zone table (compared with
    // case); 0 for a name it does not hold.
    static int s_nGetOffsetTimeZone(const wchar_t* pszZone);

protected:
    // The operands of the node in their order, nulls included.
    virtual int _nGetNbOperande() const { return 3; }
    virtual COpExpression** _ppclOperande(int i);
    void __Ecrit(CXYString<wchar_t>* ps, bool bNormalise, IDataAccess* piCible, CGetSqlFlags clFlags,
                 CTabValParser* pclValeurs) const;

    COpExpression* m_pclOperande3 = nullptr;

private:
    void __EvalueSysDate(CAny* pcl);
    void __EvalueAddMonth(CAny* pcl);
    void __EvalueLastDay(CAny* pcl);
    void __EvalueMonthBetween(CAny* pcl);
    void __EvalueNextDay(CAny* pcl);
    void __EvalueNewTime(CAny* pcl);
    void __EvalueToDate(CAny* pcl);
    void __EvalueDayOf(CAny* pcl);
    void __EvalueIsDate(CAny* pcl);
    void __EvalueEndOfMonth(CAny* pcl);
    void __EvalueDateFromParts(CAny* pcl);
    void __EvalueMonth(CAny* pcl);
    void __EvalueYear(CAny* pcl);
    // The date-time of an operand (NULL and values that do not convert:
    // the empty date-time).
    CDateTime __dtLitDate(COpExpression* pcl);
    // The first operand's date in dt; false, with its NULL written to pcl,
    // when it is NULL.
    bool __bLitDateNonNulle(CAny* pcl, CDateTime& dt);
    // Writes a date-time result, converted to a date when the node is typed
    // as one.
    void __EcritDateTypee(CAny* pcl, const CDateTime& dt);
};

class CFonctionDate7 : public CFonctionDate {
public:
    // Year, month, day, hour, minute, second and milliseconds.
    CFonctionDate7(eOPEXPRESSION eOp, COpExpression* const* ppclOperandes, ICommandeForOp* piRequete);
    CFonctionDate7();
    ~CFonctionDate7() override;

    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    void vxCopyContext(CContext* pclContexte, COpExpression* pclSource, CHashTableBounce* pclTable,
                       ICopyContextInfo* piInfo, unsigned nOptions) override;

protected:
    int _nGetNbOperande() const override { return 7; }
    COpExpression** _ppclOperande(int i) override;

private:
    COpExpression* m_apclOperandes[4] = {};
};
