// The SQL module's statements as the database engine reads them: the
// statement (ICommandeSql), its field enumeration (IEnumInfoRubrique), the
// description of one result column (IInfoRubrique), and the INSERT values and
// UPDATE assignments (IInsert, IUpdate). The module implements them; the
// engine calls them by slot. Every slot order here is fixed; the slot of
// each operation is written beside it.
#pragma once
#include <cstdint>

#include "base/abi/IDataAccess.h"
#include "base/platform/WinGDI.h"

class IInfoRubrique;
class IInfoFrom;
class IInfoJointure;
class IExpEvaluable;
class IExpOpExpression;
class IEnumerationVM;
class ICombinaisonVM;
class IEnumInfoRubrique;
class IInsert;
class IUpdate;
class CStringAggParameter;
class CTabFichierRequete;

// The statement's public face: no destructor slots.
class ICommandeSql {
public:
    // 0: the statement type (1 SELECT, 4 INSERT, 6 CREATE TABLE ...).
    virtual int eGetType() = 0;
    // 1-3
    virtual IUpdate* piGetUpdate() = 0;
    virtual IInsert* piGetInsert() = 0;
    virtual IEnumInfoRubrique* piGetEnumInfoRubrique() = 0;
    // 4: the WHERE expression.
    virtual IExpOpExpression* piGetTreeWhere() = 0;
    // 5, 6: the UNION parts.
    virtual int nGetNbReqUnion() = 0;
    virtual ICommandeSql* piGetReqUnion(int nIndice) = 0;
    // 7
    virtual IDataAccess* piGetDataAccess() = 0;
    // 8: the HAVING expression.
    virtual IExpOpExpression* piGetTreeHaving() = 0;
    // 9: the queried data files.
    virtual CTabFichierRequete& clGetTabFichierRequete() = 0;
    // 10: drops the host's reference.
    virtual uint32_t dwExternalRelease() = 0;
    // 11
    virtual bool bUnionImplicite() = 0;
    // 12: the SELECT of an INSERT ... SELECT.
    virtual ICommandeSql* piGetInsertSource() = 0;
    // 13: the SQL text.
    virtual bool vbGetSQL(CXYString<wchar_t>* psSQL, int nFlags) = 0;
    // 14
    virtual ICommandeSql* vpiGetReqSource() = 0;
    // 15, 16: names of DDL statements and their positions.
    virtual const wchar_t* vpszGetCreateAlterTableName(tagRECT& stPosition) = 0;
    virtual const wchar_t* vpszGetDropObjectName(tagRECT& stPosition, int nIndice) = 0;
    // 17
    virtual ICommandeSql* piGetExplainSource() = 0;
    // 18
    virtual bool vbIsUnionAll() = 0;
    // 19
    virtual const wchar_t* vpszGetGrantTableOrViewName(tagRECT& stPosition, int nIndice) = 0;
    // 20
    virtual int veGetDropType() = 0;

protected:
    ~ICommandeSql() = default;
};

// The engine's enumeration view of a statement or a planner node. The index
// argument is advanced past the item returned; null past the end.
class IEnumInfoRubrique {
public:
    // 0-3
    virtual IInfoRubrique* piEnumRubriqueOUT(unsigned& nIndice) = 0;
    virtual IInfoRubrique* piEnumRubriqueHaving(unsigned& nIndice) = 0;
    virtual IInfoRubrique* piEnumRubriqueGroupe(unsigned& nIndice) = 0;
    virtual IInfoRubrique* piEnumRubriqueAll(unsigned& nIndice) = 0;
    // 4
    virtual int nGetNbRubriqueGroupe() = 0;
    // 5
    virtual IInfoRubrique* piEnumRubriqueOrderBy(unsigned& nIndice) = 0;
    // 6
    virtual IInfoFrom* piEnumFichierFrom(unsigned& nIndice) = 0;
    // 7, 8
    virtual IInfoRubrique* piEnumRubriqueClauseOrder(unsigned& nIndice) = 0;
    virtual IInfoRubrique* piEnumRubriqueClauseGroupe(unsigned& nIndice) = 0;
    // 9
    virtual const wchar_t* pszEnumNomParametre(unsigned& nIndice) = 0;
    // 10
    virtual const wchar_t* pszGetNomUnion() = 0;
    // 11: the ON conditions (a new array, possibly empty).
    virtual ITTableau<IExpOpExpression*>* vpiEnumJointureON() = 0;
    // 12-14
    virtual bool bDistinct() = 0;
    virtual eOPTIONSELECTPARTIEL ePartiel() = 0;
    virtual bool bPourCent() = 0;
    // 15, 16
    virtual IInfoRubrique* piEnumRubriqueUpdate(unsigned& nIndice) = 0;
    virtual IInfoRubrique* piEnumRubriqueInsert(unsigned& nIndice) = 0;
    // 17
    virtual int eGetOptionJointure() = 0;
    // 18: null when there is no join.
    virtual ITTableau<IInfoJointure*>* piGetListeInfoJointure() = 0;
    // 19, 20: the offset and count of a partial selection.
    virtual IExpEvaluable* piGetPartielOffset() = 0;
    virtual IExpEvaluable* piGetPartielNbElement() = 0;
    // 21
    virtual IInfoRubrique* piEnumRubriqueInvisibleEtOUT(unsigned& nIndice) = 0;

protected:
    ~IEnumInfoRubrique() = default;
};

// One column of a statement's result (0, 1: destructors; 2: dwRelease).
class IInfoRubrique : public CKVUnknown {
public:
    // 3-6
    virtual const wchar_t* pszGetNomFichier() = 0;
    virtual const wchar_t* pszGetNomRubrique() = 0;
    virtual const wchar_t* pszGetNomRubriqueOriginale() = 0;
    virtual int nGetIndice() = 0;
    // 7, 8
    virtual int nGetTaillePhysique(IDataAccess* piAcces) = 0;
    virtual int eGetTypeNQ(IDataAccess* piAcces) = 0;
    // 9-11
    virtual const wchar_t* vpszGetNomAlias() = 0;
    virtual int eGetTypeRubrique() = 0;
    virtual IInfoRubrique* piGetColonneAgregat() = 0;
    // 12
    virtual CAny clGetValeurDefaut(IDataAccess* piAcces) = 0;
    // 13-15
    virtual int nGetTaillePhysique() = 0;
    virtual int eGetTypeNQ() = 0;
    virtual CAny clGetValeurDefaut() = 0;
    // 16
    virtual CAny* pclGetValeurDefaut() = 0;
    // 17
    virtual IExpEvaluable* piGetNewColonneCalcule(IDataAccess* piAcces) = 0;
    // 18-20
    virtual int eGetOpExpression() = 0;
    virtual const wchar_t* pszGetAliasColInterne() = 0;
    virtual IExpOpExpression* piGetExpOpExpression() = 0;
    // 21
    virtual tagRECT stGetPosition() = 0;
    // 22, 23
    virtual const wchar_t* pszGetNomFichierOriginal() = 0;
    virtual int eGetOption() = 0;
    // 24
    virtual void GetIntegerAndDecimalPart(IDataAccess* piAcces, int* pnEntier, int* pnDecimal) = 0;
    // 25
    virtual CStringAggParameter* pclGetStringAggParameter() = 0;
    // 26
    virtual const wchar_t* pszGetUnicodeLocale(IDataAccess* piAcces) = 0;
    // 27, 28
    virtual IEnumerationVM* vpiGetDescriptionEnumeration(IDataAccess* piAcces) = 0;
    virtual ICombinaisonVM* vpiGetDescriptionCombinaison(IDataAccess* piAcces) = 0;
    // 29-32
    virtual int vnGetIntegerPart() = 0;
    virtual int vnGetDecimalPart() = 0;
    virtual bool vbIsInvisible() = 0;
    virtual int eGetJSONOnNull() = 0;
    // 33
    virtual IExpEvaluable* piGetNewAggExpresion2(IDataAccess* piAcces) = 0;

protected:
    ~IInfoRubrique() override = default;
};

// One item of a FROM clause (a table or a sub-query) as the virtual
// machine reads it: no destructor slots.
class IInfoFrom {
public:
    // 0, 1
    virtual void vAddRef() = 0;
    virtual void vRelease() = 0;
    // 2, 3: the name (a sub-query's is its alias) and the alias.
    virtual const wchar_t* pszGetNom() = 0;
    virtual const wchar_t* pszGetAlias() = 0;
    // 4: the name's position (left start column, top start line, right end
    // column, bottom end line).
    virtual tagRECT stGetPosition() = 0;
    // 5: the sub-query, null for a table.
    virtual ICommandeSql* piGetSource() = 0;
    // 6: the alias's position, all zero when none was written.
    virtual tagRECT stGetPositionAlias() = 0;

protected:
    ~IInfoFrom() = default;
};

// The VALUES rows of an INSERT.
class IInsert {
public:
    // 0: the number of rows.
    virtual int nNbListeInsert() = 0;
    // 1: writes one row into the record being inserted.
    virtual bool bInsert(IDataAccess* piAcces, const ICommandeSql* piRequete, int nLigne, CXError* pclErreur) = 0;
    // 2: whether a column receives a value.
    virtual bool bValeurRubriqueDefinie(const wchar_t* pszNom, const ICommandeSql* piRequete) = 0;

protected:
    ~IInsert() = default;
};

// The SET list of an UPDATE.
class IUpdate {
public:
    // 0, 1
    virtual bool vbInit(IDataAccess* piAcces, CXError* pclErreur) = 0;
    virtual bool vbUpdate(CXError* pclErreur) = 0;
    // 2: whether a column is assigned.
    virtual bool bValeurRubriqueDefinie(const wchar_t* pszNom) = 0;

protected:
    ~IUpdate() = default;
};

class CCorrecteurSql;
class CCommandeSqlRub;
class CContext;
class CGetSqlFlags;

// One item of a GROUP BY list as the engine reads it. The module's group
// item also derives from its SELECT item, whose table follows this one.
class IInfoGroupe {
public:
    // 0: the alias, an empty text when none.
    virtual const wchar_t* vpszGetAlias() = 0;
    // 1: a column item written with its table (any other item answers true).
    virtual bool bIsAvecTable() = 0;
    // 2, 3: the column's table name and name, null for an expression item.
    virtual const wchar_t* pszGetNomTable() = 0;
    virtual const wchar_t* pszGetNomRubrique() = 0;
    // 4
    virtual tagRECT stGetPosition() = 0;
    // 5: the column's file name, an empty text for an expression item.
    virtual const wchar_t* pszGetNomFichier() = 0;
    // 6: the alias when there is one, else the column's name, else "".
    virtual const wchar_t* pszGetNomRubriqueAlias() = 0;
    // 7
    virtual int nGetIndice() = 0;

protected:
    // 8, 9
    virtual ~IInfoGroupe() = default;

public:
    // 10
    virtual bool vbGetSQL(CXYString<wchar_t>* psSQL, int bAlias, CGetSqlFlags clFlags) = 0;
    // 11
    virtual bool bVerifie(CCorrecteurSql* pclCorrecteur, CCommandeSqlRub* pclRequete) = 0;
    // 12, 13: fills this item as a copy of the source / a new copy (null
    // when the copy failed).
    virtual void vxCopyContext(CContext* pclContexte, IInfoGroupe* piSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) = 0;
    virtual IInfoGroupe* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                          unsigned nOptions) = 0;
    // 14: a copy made without context, seen as a result column.
    virtual IInfoRubrique* vxpclCopyContextAlt(CHashTableBounce* pclTable, ICopyContextInfo* piInfo,
                                               unsigned nOptions) = 0;
};

// One key of an ORDER BY list (0, 1: destructors; 2: dwRelease).
class IInfoOrderBy : public CKVUnknown {
public:
    // 3: 0 ascending, 1 descending.
    virtual int eGetSensTri() = 0;
    // 4: the 0-based SELECT column, -1 while unresolved.
    virtual int nGetNumColonne() = 0;
    // 5
    virtual tagRECT stGetPosition() = 0;
    // 6: the key's parameter in evaluable form with one reference for the
    // caller, null when the key is not a parameter.
    virtual IExpEvaluable* piGetParam() = 0;
    // 7, 8: fills this key as a copy of the source / a new copy with one
    // reference (null when the copy failed).
    virtual void vxCopyContext(CContext* pclContexte, IInfoOrderBy* piSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) = 0;
    virtual IInfoOrderBy* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                           ICopyContextInfo* piInfo, unsigned nOptions) = 0;

protected:
    ~IInfoOrderBy() override = default;
};

// One value of an INSERT.
class IInfoInsertion {
public:
    // 0: the value's expression, null for DEFAULT (a view with one
    // reference for the caller).
    virtual IExpOpExpression* piGetExpression() = 0;
    // 1: a new column node over the target column (the caller's), null when
    // the value has no target column yet.
    virtual IExpOpExpression* piGetColonne() = 0;

protected:
    // 2, 3
    virtual ~IInfoInsertion() = default;

public:
    // 4, 5: fills this value as a copy of the source / a new copy (null
    // when the copy failed).
    virtual void vxCopyContext(CContext* pclContexte, IInfoInsertion* piSource, CHashTableBounce* pclTable,
                               ICopyContextInfo* piInfo, unsigned nOptions) = 0;
    virtual IInfoInsertion* vxpclCopyContext(CContext* pclContexte, CHashTableBounce* pclTable,
                                             ICopyContextInfo* piInfo, unsigned nOptions) = 0;
};

// One join of a FROM clause as other subsystems read it: each side is a
// table or a join below. No destructor slots.
class IInfoJointure {
public:
    // 0: drops one reference.
    virtual void vRelease() = 0;
    // 1: whether the left side is a table.
    virtual bool vbFilsGaucheEstTable() = 0;
    // 2: the statement's FROM item for the left table (no reference added),
    // null when the left side is a join or the statement has no such item.
    virtual IInfoFrom* vpiGetFilsGaucheTable(ICommandeSql* piRequete) = 0;
    // 3: the left join with one reference for the caller, null when the left
    // side is a table.
    virtual IInfoJointure* vpiGetFilsGauche() = 0;
    // 4-6: the same for the right side.
    virtual bool vbFilsDroiteEstTable() = 0;
    virtual IInfoFrom* vpiGetFilsDroiteTable(ICommandeSql* piRequete) = 0;
    virtual IInfoJointure* vpiGetFilsDroite() = 0;
    // 7: a view of the ON condition with one reference for the caller, null
    // without ON.
    virtual IExpOpExpression* vpiGetConditionOn() = 0;
    // 8: the kind (0 INNER, 1 FULL OUTER, 2 RIGHT OUTER, 3 LEFT OUTER, 4 CROSS).
    virtual int veGetTypeJointure() = 0;

protected:
    ~IInfoJointure() = default;
};
