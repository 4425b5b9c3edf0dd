# make        builds everything into build/ (installing what is missing first)
# make run    starts zelpo in this terminal, in build/run/, a working folder
#             made from the master disk build/disk/, which stays clean
# make test   builds and runs every test through ctest
# make bench  runs the benchmarks
# make dist   packs the master disk into dist/zelpo-2.8.tar.gz
# make install / make uninstall   put zelpo into PREFIX (under DESTDIR) / take
#             out exactly what install put there
# make deb    builds the Debian package dist/zelpo_2.8-1_<arch>.deb

BUILD    ?= build
CHECK    ?= build-check
TSAN     ?= build-tsan
JOBS     ?= $(shell nproc)
PACKAGES := g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev \
            libbenchmark-dev tmux libcups2-dev cups-daemon cups-client clang \
            libclang-rt-14-dev libcli11-dev clang-format \
            xvfb xterm xdotool ncurses-term faketime \
            lintian dpkg-dev rxvt-unicode chromium tidy libpng-dev
SUDO     := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# Warnings as errors: on for the tests, off for a first build made by "make run".
WERROR   ?=

.PHONY: all setup configure build run test format-check sanitized tsan fuzz bench dist clean

all: build

setup:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

test sanitized tsan fuzz: WERROR = ON

configure: setup
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELPO_WERROR=$(or $(WERROR),OFF); \
	elif [ -n "$(WERROR)" ] && ! grep -qx "ZELPO_WERROR:BOOL=$(WERROR)" $(BUILD)/CMakeCache.txt; then \
	  cmake -B $(BUILD) -DZELPO_WERROR=$(WERROR); \
	fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Settings and lists made here stay in build/run/ from one run to the next.
run: build
	mkdir -p $(BUILD)/run
	cp $(BUILD)/disk/zelpo $(BUILD)/disk/README $(BUILD)/run/
	cmake -DSOURCE=$(BUILD)/disk/zlp.dat -DTARGET=$(BUILD)/run/zlp.dat -P cmake/copy_if_absent.cmake
	cd $(BUILD)/run && ./zelpo

# The e2e tests run the real programs on the real clock, and some print or
# show the date and time: they run once more late in the evening, when the
# hour after noon has two digits, and across midnight into a new year. The
# clock of a run already under faketime is put back first (REAL_CLOCK), since
# faketime inside faketime moves the clock by the wrong amount, and the
# sanitizers' runtime hangs under libfaketime.
CLOCK_TIMES := '2026-12-24 22:30:00' '2026-12-31 23:59:50'
REAL_CLOCK  := env -u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED

test: format-check build sanitized tsan fuzz
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600
	@for t in $(CLOCK_TIMES); do \
	  echo "The e2e tests with the clock at $$t"; \
	  $(REAL_CLOCK) faketime "$$t" \
	    ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600 -L e2e || exit 1; \
	done

# The tree keeps the house format (.clang-format); clang-format -i mends it.
format-check: setup
	clang-format --dry-run -Werror $$(git ls-files '*.cpp' '*.h')

# The unit suite once more, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzzers of every file reader.
$(CHECK)/CMakeCache.txt: | setup
	CXX=clang++ cmake -S . -B $(CHECK) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZELPO_SANITIZE=ON -DZELPO_FUZZ=ON -DZELPO_BENCH=OFF -DZELPO_WERROR=ON

sanitized: $(CHECK)/CMakeCache.txt
	cmake --build $(CHECK) -j $(JOBS)
	cd $(CHECK) && $(REAL_CLOCK) ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp ./unit_tests --gtest_brief=1

# The tests that share work among threads once more, built by clang with
# ThreadSanitizer: the covering search (its barrier, relaxed atomics and
# board of best lists), the exact odds and holes of the report, and the
# tally of many draws. Only those tests run, so that it adds little time;
# the time box of every phase is left out, a minute under the sanitizer
# for what the stops of every phase show in ten seconds.
PARALLEL_TESTS := CoverSearch.*:CoverSplit.*:CoverSchedule.*:TurningSearch.*:$\
  ListOdds.LargeListsAcrossTheCoresAddUpToEveryDraw:ListOdds.StopsWhenAskedAndReportsItsShare:$\
  GuaranteeHoles.ListsAtMostTheAskedNumberInAscendingOrderAcrossTheCores:$\
  GuaranteeHoles.StopsWhenAsked:ReportCommand.ALongCountShowsItsShareAndClearsTheLine:$\
  SetColumns.TallyEachOnManyThreadsGivesEachDrawItsOwnTally:$\
  -CoverSearch.TheTimeBoxHoldsInEveryPhaseAndTheTimeLeftIsTrue
$(TSAN)/CMakeCache.txt: | setup
	CXX=clang++ cmake -S . -B $(TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DZELPO_TSAN=ON -DZELPO_BENCH=OFF -DZELPO_WERROR=ON

tsan: $(TSAN)/CMakeCache.txt
	cmake --build $(TSAN) -j $(JOBS) --target unit_tests
	cd $(TSAN) && $(REAL_CLOCK) TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
	  ./unit_tests --gtest_brief=1 --gtest_filter='$(PARALLEL_TESTS)'

fuzz: sanitized
	$(REAL_CLOCK) JOBS=$(JOBS) scripts/run_fuzzers.sh $(CHECK)

# Every benchmark runs; one that misses a target it prints fails the run.
bench: build
	@status=0; for b in $(BUILD)/bench_*; do \
	  [ -x "$$b" ] || continue; "$$b" || { echo "$$b missed a target or failed"; status=1; }; \
	done; exit $$status

# The release archive is the master disk: unpack it and run COPYZLP.
dist: build
	rm -rf dist/zelpo-2.8 && mkdir -p dist/zelpo-2.8
	cp $(BUILD)/disk/zelpo $(BUILD)/disk/COPYZLP $(BUILD)/disk/README $(BUILD)/disk/zelpo.1 \
	  $(BUILD)/disk/COPYZLP.1 disk/zlp.dat dist/zelpo-2.8/
	tar -C dist -czf dist/zelpo-2.8.tar.gz zelpo-2.8
	rm -rf dist/zelpo-2.8
	@echo "dist/zelpo-2.8.tar.gz"

# Installing: the programs, the shipped settings file, the README and the
# manual pages in PREFIX/lib/zelpo, which COPYZLP takes for its master disk
# (it is the folder COPYZLP runs from, its link in bin/ followed); links to
# both programs in bin/; the manual pages, the README and the bash completion
# where the system looks for them. A plain "make" builds what is installed.
PREFIX      ?= /usr/local
DEB_VERSION := 2.8-1
MASTER_FILES := zelpo COPYZLP zlp.dat README zelpo.1 COPYZLP.1
INSTALLED   := $(addprefix lib/zelpo/,$(MASTER_FILES)) bin/zelpo bin/COPYZLP \
               share/man/man1/zelpo.1 share/man/man1/COPYZLP.1 share/doc/zelpo/README \
               share/bash-completion/completions/zelpo
INSTALL_DIRS := bin lib/zelpo share/man/man1 share/doc/zelpo share/bash-completion/completions
to          = $(DESTDIR)$(PREFIX)
# A path as one word of the shell, whatever blanks or quotes it holds: in
# single quotes, each single quote in it ended, escaped and begun again.
quote        = '$(subst ','\'',$(1))'
# The paths of files, each under the folder $(1), quoted.
quoted-under = $(foreach f,$(2),$(call quote,$(1)/$(f)))

.PHONY: install uninstall deb package-check

install:
	@for f in $(call quoted-under,$(BUILD)/disk,$(MASTER_FILES)) \
	    $(call quote,$(BUILD)/completion/zelpo); do \
	  [ -f "$$f" ] || { echo "$$f is not built: run make first"; exit 1; }; \
	done
	install -d $(call quoted-under,$(to),$(INSTALL_DIRS))
	install -m 0755 $(call quoted-under,$(BUILD)/disk,zelpo COPYZLP) $(call quote,$(to)/lib/zelpo/)
	install -m 0644 $(call quoted-under,$(BUILD)/disk,zlp.dat README zelpo.1 COPYZLP.1) \
	  $(call quote,$(to)/lib/zelpo/)
	ln -sfn ../lib/zelpo/zelpo $(call quote,$(to)/bin/zelpo)
	ln -sfn ../lib/zelpo/COPYZLP $(call quote,$(to)/bin/COPYZLP)
	install -m 0644 $(call quoted-under,$(BUILD)/disk,zelpo.1 COPYZLP.1) \
	  $(call quote,$(to)/share/man/man1/)
	install -m 0644 $(call quote,$(BUILD)/disk/README) $(call quote,$(to)/share/doc/zelpo/)
	install -m 0644 $(call quote,$(BUILD)/completion/zelpo) \
	  $(call quote,$(to)/share/bash-completion/completions/)

# Only the files install made, and the two folders of zelpo's own once empty.
uninstall:
	rm -f $(call quoted-under,$(to),$(INSTALLED))
	for d in $(call quoted-under,$(to),lib/zelpo share/doc/zelpo); do \
	  [ ! -d "$$d" ] || rmdir --ignore-fail-on-non-empty "$$d"; \
	done

deb: build
	scripts/make_deb.sh $(call quote,$(BUILD)) $(DEB_VERSION) \
	  dist/zelpo_$(DEB_VERSION)_$$(dpkg --print-architecture).deb

# The package passes lintian and runs from a scratch root; make install and
# make uninstall leave behind what they should.
package-check: deb
	tests/package/check_package.sh $(call quote,$(BUILD)) dist/zelpo_$(DEB_VERSION)_$$(dpkg --print-architecture).deb
test: package-check

clean:
	rm -rf $(BUILD) $(CHECK) $(TSAN)
