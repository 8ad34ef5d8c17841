// SPDX-License-Identifier: MIT
#pragma once
// A logo.bmp in the program folder for as long as the object lives, so that the pages
// composed meanwhile are logo pages. The test's executable needs a folder of its own.
#include <QFile>
#include <QImage>

#include "PageTemplate.h"

class TLogoFile {
public:
    TLogoFile() : m_path(LogoFile()) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        m_saved = image.save(m_path, "BMP");
    }
    ~TLogoFile() { QFile::remove(m_path); }
    TLogoFile(const TLogoFile &) = delete;
    TLogoFile &operator=(const TLogoFile &) = delete;
    bool saved() const { return m_saved; }

private:
    QString m_path;
    bool m_saved = false;
};
