// Writes a static-data database from SQL text files, plain or in the page codec's form.
//   qor_dbtool [--codec] OUT.db FILE.sql...
// --codec keys the file with the database key setting, as the writable copy is read. The file
// is written beside OUT.db and renamed over it, so a reader never sees half a database.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameSceneDataManager.h"

int main(int argc, char** argv) {
    bool codec = false;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--codec") == 0) {
            codec = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: qor_dbtool [--codec] OUT.db FILE.sql...\n");
        return 2;
    }
    std::string sql;
    for (size_t i = 1; i < args.size(); ++i) {
        std::ifstream in(args[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "qor_dbtool: cannot read %s\n", args[i].c_str());
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        sql += text.str() + "\n";
    }
    const std::string& out = args[0];
    std::string tmp = out + ".tmp";
    std::string error;
    std::string key = codec ? CGameSceneDataManager::getDatabaseKey() : std::string();
    if (!CGameDatabaseWriter::writeFromSql(tmp, sql, key, &error)) {
        std::fprintf(stderr, "qor_dbtool: %s: %s\n", out.c_str(), error.c_str());
        return 1;
    }
    if (std::rename(tmp.c_str(), out.c_str()) != 0) {
        std::remove(tmp.c_str());
        std::fprintf(stderr, "qor_dbtool: cannot replace %s\n", out.c_str());
        return 1;
    }
    return 0;
}
