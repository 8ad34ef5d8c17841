// SPDX-License-Identifier: MIT
#pragma once
// This process and the processes below it (the web engine's), read from /proc.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <dirent.h>
#include <unistd.h>
#include <cstdlib>
#include <map>
#include <vector>

inline QByteArray ReadSmallFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The numeric entries of a /proc directory: processes, or the threads of one.
inline std::vector<pid_t> NumericEntries(const char *path) {
    std::vector<pid_t> ids;
    if (DIR *dir = ::opendir(path)) {
        while (const dirent *entry = ::readdir(dir)) {
            if (const pid_t id = pid_t(std::atoi(entry->d_name)); id > 0)
                ids.push_back(id);
        }
        ::closedir(dir);
    }
    return ids;
}

// Every process below root (this one unless told): the web engine's zygotes, renderers and
// utility processes. They are never waited for, so RUSAGE_CHILDREN would not see them.
inline std::vector<pid_t> Descendants(pid_t root = ::getpid()) {
    std::multimap<pid_t, pid_t> children;
    for (const pid_t pid : NumericEntries("/proc")) {
        const QByteArray stat = ReadSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
        // The command name may hold blanks and parentheses: fields resume after the last ')'.
        const qsizetype close = stat.lastIndexOf(')');
        if (close < 0)
            continue;
        const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
        if (fields.size() > 1)  // state, then ppid
            children.emplace(pid_t(fields[1].toInt()), pid);
    }
    std::vector<pid_t> below;
    std::vector<pid_t> parents{root};
    while (!parents.empty()) {
        const pid_t parent = parents.back();
        parents.pop_back();
        for (auto [it, end] = children.equal_range(parent); it != end; ++it) {
            below.push_back(it->second);
            parents.push_back(it->second);
        }
    }
    return below;
}

// One process's proportional set size in bytes: a page shared by several processes counts
// a share in each. Without its files (anonOnly): its heaps and shared memory alone, which
// other programs mapping the same libraries do not change.
inline qint64 ProcessPssBytes(pid_t pid, bool anonOnly = false) {
    qint64 kb = 0;
    for (const QByteArray &line :
         ReadSmallFile(QStringLiteral("/proc/%1/smaps_rollup").arg(pid)).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        const QByteArray field = line.left(colon + 1);
        if (anonOnly ? field == "Pss_Anon:" || field == "Pss_Shmem:" : field == "Pss:")
            kb += line.mid(colon + 1).trimmed().split(' ').first().toLongLong();
    }
    return kb * 1024;
}

// Memory of root and of every process below it, in bytes: the sum of their proportional
// set sizes, which count a page shared by several processes once.
inline qint64 TreeResidentBytes(pid_t root, bool anonOnly = false) {
    qint64 bytes = ProcessPssBytes(root, anonOnly);
    for (const pid_t pid : Descendants(root))
        bytes += ProcessPssBytes(pid, anonOnly);
    return bytes;
}

// The same for this process and the web engine's processes below it.
inline qint64 ProgramResidentBytes() {
    return TreeResidentBytes(::getpid());
}
