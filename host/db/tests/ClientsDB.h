// The clients and orders of the stored database's tests: their schema, the
// CSV rows of the clients, a database loaded from them, a table walked by
// key, and a text value.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/db/AccesTable.h"
#include "host/db/ChargeurDB.h"

namespace kvdbtest {

using namespace kvdb;

const char* const kszSchemaClients =
    "table Client\n"
    "item IDClient 25\n"
    "item Nom 2 30\n"
    "item Ville 39 20 default=Paris\n"
    "item Solde 17\n"
    "item Notes 29\n"
    "key IDClient unique\n"
    "key Nom ci ai\n"
    "key VilleNom Ville+Nom-\n"
    "table Commande   # orders\n"
    "item IDCommande 24\n"
    "item IDClient 25\n"
    "item Montant 7\n"
    "key IDCommande unique\n"
    "key IDClient\n"
    "link Commande.IDClient Client.IDClient 0 n 1 1\n";

const char* const kszCSVClients =
    "IDClient,Nom,Ville,Solde,Notes\n"
    "1,Martin,Lyon,10.50,\"a note\"\n"
    "2,\xC3\xA9mile,Paris,-3,\n"
    "3,Durand,,0,\"multi\r\nline, \"\"quoted\"\"\"\r\n"
    "4,MARTIN,Lyon,7.25,\n"
    "5,Zo\xC3\xA9,Nice,,\n";

inline std::shared_ptr<CBase> pChargeClients(const std::string& sDossier, std::string* psErr) {
    SChargement ch;
    ch.sDossier = sDossier;
    ch.sSchema = kszSchemaClients;
    ch.mapCSV[L"Client"] = kszCSVClients;
    return pCharge(ch, psErr);
}

inline std::vector<uint64_t> tabParcours(CAccesTable& a, int nCle, bool bArriere = false) {
    std::vector<uint64_t> r;
    for (bool b = bArriere ? a.bDernier(nCle) : a.bPremier(nCle); b; b = bArriere ? a.bPrecedent() : a.bSuivant())
        r.push_back(a.nNumeroCourant());
    return r;
}

inline SValeur Texte(const wchar_t* psz, EGenre e = EGenre::Texte8) { return SValeur::Texte(e, psz); }

}  // namespace kvdbtest
