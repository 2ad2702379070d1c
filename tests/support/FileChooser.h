#pragma once

#include <filesystem>

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "app/editing/AddFrmFixture.h"

namespace pebble::testing {

// Answers the next file chooser as a user would, by typing the file's name
// and Enter. Returns at once; the chooser is answered when it shows.
inline void ChooseFileWhenAsked(const std::filesystem::path& file)
{
    WhenShownModal<QFileDialog>([file](QFileDialog& chooser) {
        auto* name = chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(QString::fromStdString(file.string()));
        QTest::keyClick(name, Qt::Key_Return);
    });
}

} // namespace pebble::testing
