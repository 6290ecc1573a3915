/*
 * Lowers the soft RLIMIT_FSIZE for this process and ignores SIGXFSZ, so a write past the limit
 * returns an error; the destructor restores both.
 */
#include "tests/support/FileSizeLimit.h"

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &m_before) != 0)
        return;
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = m_before;
    small.rlim_cur = rlim_t(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_before);
    std::signal(SIGXFSZ, m_handler);
}
