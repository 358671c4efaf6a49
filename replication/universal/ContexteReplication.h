// Lends the module a database context for one replica operation of the
// synchronisation engine: the module's explicit context becomes the
// engine's and its replication mode universal (which empties its links and
// settings); Term, or the destructor on any path out, gives both back.
#pragma once

class CComposanteRPL;
class INQContextExtended;

class CContexteReplication {
public:
    CContexteReplication(CComposanteRPL* pclComposante, INQContextExtended* piContexte);
    ~CContexteReplication() { Term(); }
    CContexteReplication(const CContexteReplication&) = delete;
    CContexteReplication& operator=(const CContexteReplication&) = delete;

    // Mode 0, then the saved mode; the saved context back. Once only.
    void Term();

private:
    CComposanteRPL* m_pclComposante;
    INQContextExtended* m_piContexteAvant;
    int m_nModeAvant;
};
