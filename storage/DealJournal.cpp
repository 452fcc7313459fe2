#include "storage/DealJournal.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "common/CommonLogger.h"
#include "rules/GameSave.h"
#include "storage/StorageHealth.h"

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

void DealJournal::OnDealCommitted(const GameSave& gameSave) {
    std::string error;
    const bool written = Append(CommitLine(gameSave), error);
    Report(written, error);
    if (!written && !gameSave.Deal.Commitment.empty()) _health.ReportDealUnrecorded(gameSave.Deal.Commitment);
}

void DealJournal::OnDealRevealed(const GameSave& gameSave) {
    if (_health.IsDealUnrecorded(gameSave.Deal.Commitment)) {
        CommonLogger::Log("[DealJournal] round {0} was not recorded at its deal; its reveal is not written either",
                          gameSave.Deal.Round);
        return;
    }
    std::string error;
    Report(Append(RevealLine(gameSave), error), error);
}

void DealJournal::Report(bool written, const std::string& error) {
    const std::string failure = _file.string() + " could not be written: " + error;
    _health.ReportDealJournalWrite(written, failure);
    if (written) {
        _warned = false;
    } else if (!_warned) {
        _warned = true;
        CommonLogger::LogWarn("[DealJournal] {0}; the deal cannot be checked later", failure);
    }
}

bool DealJournal::Append(const std::string& line, std::string& error) {
    const std::string text = line + "\n";
    const int fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        ok = written > 0;
        if (ok) done += static_cast<std::size_t>(written);
        else error = written < 0 ? std::strerror(errno) : "nothing was written";
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    return ok;
}

} // namespace CorvaneLab
