// CFonctionXML, the node of ExtractValue(xml, xpath): the XPath run on the
// XML text of a value by the XML module's manager ("GestionnaireXML", asked
// of the library shop at the check), the text it selects returned as wide
// text. The XML text is always loaded as content, never as a file name or
// an address, and without DTD loading, validation or entity substitution:
// the value may come from outside.
#pragma once
#include "sql/expressions/OpExpression.h"

class CXError;
class IGestionnaireXML;
class INoeudXML;
class IXPathExpression;

class CFonctionXML : public COpExpression {
public:
    CFonctionXML(eOPEXPRESSION eOp, COpExpression* pclXML, COpExpression* pclXPath, ICommandeForOp* piRequete);
    // An empty node for a context copy.
    CFonctionXML();
    ~CFonctionXML() override;

    CAny* pclGetValeur() override { return m_pclValeur; }
    uint16_t vwGetKLType(CCorrecteurSql* pclCorrecteur) override;
    int nGetTaillePhysique(CCorrecteurSql*, ICommandeForOp*, IDataAccessSqlOp*, int) const override { return 8; }
    void vxNormalize(CXYString<wchar_t>* ps, CTabValParser* pclValeurs) const override;
    bool vbGetSQL(CXYString<wchar_t>* ps, IDataAccess* piCible, CGetSqlFlags clFlags) override;
    COpExpression* Duplique(int a, int b) const override;
    bool bVerifie(CCorrecteurSql* pclCorrecteur, int nMode) override;
    void Evalue(CAny* pclResultat) override;
    using COpExpression::eGetTypeNQ;
    eNQTYPES eGetTypeNQ(CCorrecteurSql* pclCorrecteur, ICommandeForOp* piRequete, IDataAccessSqlOp* piAcces) override;
    bool bEvalue() override;
    COpExpression* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                   unsigned nOptions) override;
    using COpExpression::vxCopyContext;
    virtual void vxCopyContext(CContext* pclContexte, CFonctionXML* pclSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions);

private:
    bool __bCompileXPath(CXError* pclErreur);
    static void __AddText(INoeudXML* piNoeud, CXYString<wchar_t>* ps);
    void _Partage(const CFonctionXML* pclSource);

    IGestionnaireXML* m_piGestionnaire = nullptr;
    IXPathExpression* m_piXPath = nullptr;
    int32_t m_bXPathConstant = 0;
};
