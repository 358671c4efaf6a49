// The SQL module's two small services, handed out by its pQueryProxy: the
// filter manager (proxy 31) and the SQL manager (proxy 32). Both follow the
// versioned-interface root, then their own operations in the slot order
// below; each object counts nothing (AddRef answers 1) and is deleted by its
// first Release.
#pragma once
#include "base/abi/VMServices.h"

class ITableManager;
class IDataAccess;
class ISQLFilter;
class ISQLParserInformation;
class INQUtil;

class ISQLFilterManager : public IStdVersion {
public:
    // Slots 0-5: IStdVersion (version 1, compatible since 1, module 28).
    virtual void Release() = 0;                   // 6: deletes the object
    virtual int AddRef() = 0;                     // 7: answers 1
    virtual void* pQueryProxy(int nProxy) = 0;    // 8: null
    virtual int nVersion() = 0;                   // 9: 1
    // 10: a new filter over the table manager and the data access.
    virtual ISQLFilter* piGetNewSQLFilter(ITableManager* piTableManager, IDataAccess* piDataAccess) = 0;
    // 11: a new empty filter.
    virtual ISQLFilter* piGetNewSQLFilter() = 0;
    // 12: a new parser information of a pass-through source, no reference taken.
    virtual ISQLParserInformation* pGetNewSQLParserInformation() = 0;
    virtual ~ISQLFilterManager() = default;       // 13, 14
};

class ISQLManager : public IStdVersion {
public:
    // Slots 0-5: IStdVersion (version 2, compatible since 1, module 28).
    virtual void Release() = 0;                   // 6: deletes the object
    virtual int AddRef() = 0;                     // 7: answers 1
    virtual void* pQueryProxy(int nProxy) = 0;    // 8: null
    virtual int nVersion() = 0;                   // 9: 1
    // 10: the engine's utility interface; the first one given is kept for
    // the module's life, later ones are ignored.
    virtual void SetNQUtil(INQUtil* piNQUtil) = 0;
    // 11: a new parser information of a pass-through source, with one
    // reference for the caller.
    virtual ISQLParserInformation* piGetNewSQLParserInformation() = 0;
    virtual void SetExceptionInstanceDataMgr(void* p) = 0;  // 12: nothing
    virtual ~ISQLManager() = default;             // 13, 14
};

// Slot numbers, for tests that call through raw indexes.
enum : int {
    SQLMGR_SLOT_RELEASE = 6,
    SQLMGR_SLOT_ADDREF = 7,
    SQLMGR_SLOT_QUERYPROXY = 8,
    SQLMGR_SLOT_NVERSION = 9,
    SQLFILTERMGR_SLOT_NEWFILTER_ACCES = 10,
    SQLFILTERMGR_SLOT_NEWFILTER = 11,
    SQLFILTERMGR_SLOT_NEWPARSERINFO = 12,
    SQLMGR_SLOT_SETNQUTIL = 10,
    SQLMGR_SLOT_NEWPARSERINFO = 11,
    SQLMGR_SLOT_SETEXCEPTIONINSTANCE = 12,
};
