// The connection description of a table, handed out by the database
// engine's table manager (ITableManager slot 42) with a reference for the
// caller. The SQL module's place rule asks it for its access kind (1 for
// data files reached directly, 12 for a database server) and whether two
// server descriptions lead to the same server.
#pragma once

class IDescriptionConnexion {
public:
    static constexpr int ACCES_FICHIER = 1;   // data files reached directly
    static constexpr int ACCES_SERVEUR = 12;  // a database server
    // 0
    virtual int nGetTypeAcces() = 0;
    // 1: both descriptions lead to the same server (kind 12).
    virtual bool bMemeServeur(IDescriptionConnexion* pi) = 0;
    // 2, 3
    virtual void AddRef() = 0;
    virtual void Release() = 0;

protected:
    ~IDescriptionConnexion() = default;
};
