// The selection fixture of the replication's file tests and fuzzing:
// clients with a region, their orders, the orders' lines; an article file
// reached as a native file (not the engine's own kind), and a note file
// without any unique item.
#pragma once

namespace kvrpltest {

inline constexpr const char* kszSchemaSelection =
    "table CLIENT\n"
    "item IDClient 24\n"
    "item Region 5\n"
    "item Nom 39 20\n"
    "key IDClient unique\n"
    "key Region\n"
    "table COMMANDE\n"
    "item IDCommande 24\n"
    "item IDClient 5\n"
    "item Montant 5\n"
    "key IDCommande unique\n"
    "key IDClient\n"
    "table LIGNE\n"
    "item IDLigne 24\n"
    "item IDCommande 5\n"
    "item Qte 5\n"
    "key IDLigne unique\n"
    "key IDCommande\n"
    "table ARTICLE\n"
    "item Code 39 10\n"
    "item IDCommande 5\n"
    "key Code unique\n"
    "key IDCommande\n"
    "table NOTE\n"
    "item IDCommande 5\n"
    "item Texte 39 20\n"
    "key IDCommande\n";

}  // namespace kvrpltest
