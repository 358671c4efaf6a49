// The data-definition statements as the query manager's dispatcher runs
// them: CREATE TABLE, ALTER TABLE (and CREATE INDEX), DROP and DROP INDEX.
#pragma once
#include "base/strings/kldstr.h"

class CCommandeSql;
class CCorrecteurSql;
class CRequeteManager;
class ITableManager;

// Gives the statement the table manager, checks again what needs the
// engine's descriptions (errors thrown like the dispatcher's own check, with
// the statement text, the line and the column of the refused clause) and
// runs it. A data-definition statement answers no data access.
void xExecuteDefinition(CRequeteManager* pclManager, CCommandeSql* pclRequete, ITableManager* piGestionnaire,
                        CCorrecteurSql* pclCorrecteur, const CXYString<wchar_t>& sTexte, const wchar_t* pszNom);
