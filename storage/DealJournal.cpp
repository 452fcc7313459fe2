#include "storage/DealJournal.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "common/CommonLogger.h"
#include "rules/GameSave.h"

namespace CorvaneLab {
namespace {

nlohmann::ordered_json Header(const GameSave& gameSave) {
    nlohmann::ordered_json line;
    line["game"] = gameSave.GameId;
    line["round"] = gameSave.Deal.Round;
    line["commitment"] = gameSave.Deal.Commitment;
    line["scripted"] = gameSave.Deal.Scripted;
    return line;
}

} // namespace

std::string DealJournal::CommitLine(const GameSave& gameSave) { return Header(gameSave).dump(); }

std::string DealJournal::RevealLine(const GameSave& gameSave) {
    nlohmann::ordered_json line = Header(gameSave);
    line["salt"] = gameSave.Deal.Salt;
    line["deck"] = gameSave.Deal.Deck;
    return line.dump();
}

void DealJournal::OnDealCommitted(const GameSave& gameSave) { Append(CommitLine(gameSave)); }

void DealJournal::OnDealRevealed(const GameSave& gameSave) { Append(RevealLine(gameSave)); }

void DealJournal::Append(const std::string& line) {
    const std::string text = line + "\n";
    const int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        std::size_t done = 0;
        while (ok && done < text.size()) {
            const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
            if (written < 0 && errno == EINTR) continue;
            ok = written > 0;
            if (ok) done += static_cast<std::size_t>(written);
        }
        ::close(fd);
    }
    if (!ok && !_warned) {
        _warned = true;
        CommonLogger::LogWarn("[DealJournal] {0} could not be written: {1}", _file.string(), std::strerror(errno));
    }
}

} // namespace CorvaneLab
